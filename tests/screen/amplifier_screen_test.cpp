// The amplifier window's model: the worked values, the checks of its three
// boxes, the results kept while a box is refused, and what it shows while
// the main window has no rod.
#include "raylith/screen/amplifier_screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "raylith/screen/rod_row.h"

namespace raylith {
namespace {

constexpr std::int32_t kYag = 0;
constexpr std::int32_t kRuby = 4;
constexpr NumberFormatSettings kDecimalCommaFormat{',', '.'};

RodRow Rod(std::int32_t medium, const char* diameter, const char* stored_energy,
           NumberFormatSettings format = kDecimalPointFormat) {
  RodEntries entries;
  entries.diameter = diameter;
  entries.stored_energy = stored_energy;
  return ComputeRodRow(RodScreen::Starting(MediumList(), format, medium), entries);
}

// Builds the amplifier window the way it is used: start it in the rod's separator, hand it the rod
// as the main window gives it after an action, type the three boxes in the order input energy,
// passes, transmission, then call InputsEdited, since setting the inputs alone computes nothing.
AmplifierScreen Amplified(const RodRow& rod, const char* input, const char* passes, const char* transmission) {
  AmplifierScreen a = AmplifierScreen::Starting(rod.screen.number_format);
  TakeRod(a, ToolRodAfterAction(rod.screen, rod.error));
  a.inputs = {input, passes, transmission};
  InputsEdited(a);
  return a;
}

TEST(AmplifierScreen, ShowsTheWorkedValues) {
  const AmplifierScreen yag = Amplified(Rod(kYag, "0.6", "2"), "0.1", "1", "1");
  // has_results says numbers are shown and current says they belong to the present boxes; a
  // refused box later gives has_results without current.
  ASSERT_TRUE(yag.has_results && yag.current);
  EXPECT_EQ(yag.rod_texts.medium, "YAG:Nd (Good Quality)");
  EXPECT_EQ(yag.rod_texts.saturation_fluence, "0.212106971975393");
  EXPECT_EQ(yag.rod_texts.ln_small_signal_gain, "33.3489893382141");
  EXPECT_EQ(yag.rod_texts.gamma, "1");
  // One pass with 0.1 J in and 2 J stored gives 2.0875 J out, so the efficiency is
  // (2.08745679187358 − 0.1) / 2 = 0.993728395936791, and the percent is those digits times 100.
  EXPECT_EQ(yag.whole_run_texts[AmplifierIndex("output_energy")], "2.08745679187358");
  EXPECT_EQ(yag.whole_run_texts[AmplifierIndex("extraction_efficiency")], "0.993728395936791");
  EXPECT_EQ(yag.efficiency_percent, "99.3728395936791");
  ASSERT_EQ(yag.pass_texts.size(), 1u);
  EXPECT_EQ(yag.pass_texts[0][AmplifierIndex("output_energy")], "2.08745679187358");

  const AmplifierScreen two = Amplified(Rod(kYag, "0.6", "2"), "0.1", "2", "1");
  // With 2 passes and a transmission of 1 the second pass takes out what the first left, so its
  // output is 0.1 + 2 = 2.1 J and only about 8.7E-18 J stays in the rod.
  EXPECT_EQ(two.whole_run_texts[AmplifierIndex("stored_energy_left")], "8.65307520033816E-18");
  ASSERT_EQ(two.pass_texts.size(), 2u);
  EXPECT_EQ(two.pass_texts[0][AmplifierIndex("output_energy")],
            "2.08745679187358");  // the first pass is the one-pass run
  EXPECT_EQ(two.pass_texts[1][AmplifierIndex("output_energy")], "2.1");

  const AmplifierScreen ruby = Amplified(Rod(kRuby, "0.8", "3"), "0.5", "2", "0.9");
  // The ruby row has gamma 2 where YAG has 1; the energy gain is output over input,
  // 1.03038079700506 / 0.5 = 2.06076159401012.
  EXPECT_EQ(ruby.rod_texts.gamma, "2");
  EXPECT_EQ(ruby.rod_texts.saturation_fluence, "5.72334293948127");
  EXPECT_EQ(ruby.whole_run_texts[AmplifierIndex("output_energy")], "1.03038079700506");
  EXPECT_EQ(ruby.whole_run_texts[AmplifierIndex("energy_gain")], "2.06076159401012");
}

TEST(AmplifierScreen, WritesAndReadsInTheLocalesSeparator) {
  // Every text, the rod's and the boxes', uses the comma; the streamed text shows the first box's
  // refusal when the run is not current.
  const AmplifierScreen yag = Amplified(Rod(kYag, "0,6", "2", kDecimalCommaFormat), "0,1", "1", "1");
  ASSERT_TRUE(yag.current) << yag.refusals[0].value_or("");
  EXPECT_EQ(yag.whole_run_texts[AmplifierIndex("output_energy")], "2,08745679187358");
  // The starting input energy, 0.1 J, is written in the window's separator.
  EXPECT_EQ(AmplifierScreen::Starting(kDecimalCommaFormat).inputs[0], "0,1");
}

TEST(AmplifierScreen, RefusesABoxByNameAndKeepsTheLastGoodResults) {
  struct Case {
    PulseInput box;
    const char* text;
    const char* message;
  };
  // Each row has one box's text and its exact message, "<box name>: <text> <reason>". Passes must
  // be a whole number from 1 to 1000, input energy at least 0 and finite, transmission in (0, 1];
  // an empty passes text leaves two spaces after the colon.
  const Case cases[] = {
      {PulseInput::kPasses, "2.5", "passes: 2.5 is not a whole number from 1 to 1000"},
      {PulseInput::kPasses, "0", "passes: 0 is not a whole number from 1 to 1000"},
      {PulseInput::kPasses, "1001", "passes: 1001 is not a whole number from 1 to 1000"},
      {PulseInput::kPasses, "", "passes:  is not a number"},
      {PulseInput::kInputEnergy, "abc", "input energy: abc is not a number"},
      {PulseInput::kInputEnergy, "-1E-9", "input energy: -1E-9 is below 0"},
      {PulseInput::kInputEnergy, "1e400", "input energy: 1e400 is too large for a binary64 number"},
      {PulseInput::kTransmission, "0", "transmission: 0 is not in (0, 1]"},
      {PulseInput::kTransmission, "1.0000001", "transmission: 1.0000001 is not in (0, 1]"},
      {PulseInput::kTransmission, "0.5.", "transmission: 0.5. is not a number"},
  };
  for (const Case& c : cases) {
    // A fresh good run of 0.1 J and 1 pass for every case, so the kept results are known.
    AmplifierScreen a = Amplified(Rod(kYag, "0.6", "2"), "0.1", "1", "1");
    // The box's enum value indexes both inputs and refusals.
    const auto box = static_cast<std::size_t>(c.box);
    a.inputs[box] = c.text;
    InputsEdited(a);
    EXPECT_EQ(a.refusals[box], c.message) << c.text;
    // Only the edited box is refused; the others stay clear.
    for (PulseInput other : AllPulseInputs()) {
      if (other == c.box) continue;
      EXPECT_FALSE(a.refusals[static_cast<std::size_t>(other)]) << c.text;
    }
    // The results of 0.1 J, 1 pass stay, greyed.
    EXPECT_TRUE(a.has_results && !a.current) << c.text;
    EXPECT_EQ(a.whole_run_texts[AmplifierIndex("output_energy")], "2.08745679187358") << c.text;

    // Fixing the box with 2 passes must clear its refusal and compute afresh: the stored energy
    // left is the two-pass run's, not the kept one-pass result.
    a.inputs = {"0.1", "2", "1"};
    InputsEdited(a);
    EXPECT_FALSE(a.refusals[box]) << c.text;
    EXPECT_TRUE(a.current) << c.text;
    EXPECT_EQ(a.whole_run_texts[AmplifierIndex("stored_energy_left")], "8.65307520033816E-18") << c.text;
  }
  // The edges themselves are good.
  const AmplifierScreen edges = Amplified(Rod(kYag, "0.6", "2"), "0", "1000", "1");
  EXPECT_TRUE(edges.current);
  EXPECT_EQ(edges.pass_texts.size(), 1000u);
  // At 0 J in, energy gain would be output over zero, so its text stays empty.
  EXPECT_FALSE(edges.whole_run_texts[AmplifierIndex("energy_gain")]);  // no input, no gain
}

TEST(AmplifierScreen, NamesTheMissingValueWhileTheMainWindowFailedAndComesBack) {
  AmplifierScreen a = Amplified(Rod(kYag, "0.6", "2"), "0.1", "1", "1");
  ASSERT_TRUE(a.current);

  // "0.6x" is not a number, so the row carries an error and ToolRodAfterAction hands no rod on.
  const RodRow bad_diameter = Rod(kYag, "0.6x", "2");
  ASSERT_TRUE(bad_diameter.error);
  TakeRod(a, ToolRodAfterAction(bad_diameter.screen, bad_diameter.error));
  ASSERT_TRUE(a.missing);
  EXPECT_TRUE(a.missing->starts_with("rod diameter is missing: ")) << *a.missing;
  // Unlike a refused box, a missing rod clears the old results.
  EXPECT_FALSE(a.has_results);  // no old numbers
  EXPECT_FALSE(a.rod);

  const RodRow bad_energy = Rod(kYag, "0.6", "two");
  TakeRod(a, ToolRodAfterAction(bad_energy.screen, bad_energy.error));
  EXPECT_TRUE(a.missing->starts_with("stored energy is missing: ")) << *a.missing;

  // Index −1 with a text that names no item is how a typed, unknown medium reaches the tools.
  RodScreen unnamed = RodScreen::Starting(MediumList(), kDecimalPointFormat);
  unnamed.medium_index = -1;
  unnamed.medium_text = "Unobtainium";
  TakeRod(a, ToolRodAfterAction(unnamed, "“Unobtainium” is not a medium in the list."));
  EXPECT_TRUE(a.missing->starts_with("laser medium is missing: ")) << *a.missing;
  EXPECT_FALSE(a.has_results);

  const RodRow good = Rod(kRuby, "0.8", "3");
  const ToolRod ruby = ToolRodAfterAction(good.screen, good.error);
  // RodForTools pairs the last rod computed by an action with the screen as it is now.
  TakeRod(a, RodForTools(ruby, good.screen));
  EXPECT_FALSE(a.missing);
  EXPECT_FALSE(a.note);
  EXPECT_TRUE(a.current);
  EXPECT_EQ(a.rod_texts.medium, "Ruby (Al2O3:Cr)");
  // Kept so that the note cases below can show that the numbers did not change.
  const QuantityText output = a.whole_run_texts[AmplifierIndex("output_energy")];

  // The box then names another medium, or none, without an action: the
  // main window's numbers are still the ruby rod's, and so are these.
  RodScreen yag_chosen = good.screen;
  yag_chosen.medium_index = kYag;
  for (const RodScreen& now : {yag_chosen, unnamed}) {
    TakeRod(a, RodForTools(ruby, now));
    EXPECT_EQ(a.note, "the main window's numbers are still for Ruby (Al2O3:Cr): press calculate or edit a value")
        << now.medium_text;
    EXPECT_FALSE(a.missing);
    EXPECT_TRUE(a.current);
    EXPECT_EQ(a.rod_texts.medium, "Ruby (Al2O3:Cr)");
    EXPECT_EQ(a.whole_run_texts[AmplifierIndex("output_energy")], output);
  }

  // Before the main window's first action there is no rod either.
  AmplifierScreen fresh = AmplifierScreen::Starting(kDecimalPointFormat);
  // nullopt is the main window before its first action; the window reports something missing and
  // shows no results.
  TakeRod(fresh, RodForTools(std::nullopt, RodScreen::Starting(MediumList(), kDecimalPointFormat)));
  EXPECT_FALSE(fresh.has_results);
  EXPECT_TRUE(fresh.missing);
}

TEST(AmplifierScreen, DrawsSixDecadesAroundTheInputAPartAtATime) {
  AmplifierScreen a = Amplified(Rod(kYag, "0.6", "2"), "0.1", "1", "1");
  EXPECT_TRUE(a.curve.empty());
  // DrawCurve works in parts and returns false while points remain; the second call ends with
  // exactly kCurvePoints points.
  EXPECT_FALSE(DrawCurve(a, 100));
  EXPECT_EQ(a.curve.size(), 100u);
  EXPECT_TRUE(DrawCurve(a, kCurvePoints));
  ASSERT_EQ(a.curve.size(), static_cast<std::size_t>(kCurvePoints));
  EXPECT_GE(kCurvePoints, 200);
  // The curve spans six decades, three on each side of the 0.1 J input: 1e-4 to 1e2 J.
  EXPECT_DOUBLE_EQ(a.curve.front().input_energy, 1e-4);
  EXPECT_DOUBLE_EQ(a.curve.back().input_energy, 1e2);
  EXPECT_DOUBLE_EQ(a.curve[kCurvePoints / 2].input_energy, 0.1);
  // The current input's point is the run shown.
  EXPECT_EQ(a.curve[kCurvePoints / 2].output_energy, a.whole_run.output_energy);
  // Far above saturation the output is the input plus all the rod stores,
  // 100 J + 2 J.
  EXPECT_NEAR(a.curve.back().output_energy, 102.0, 1e-9);
  // Output must rise strictly with input at every step.
  for (std::size_t k = 1; k < a.curve.size(); ++k) EXPECT_GT(a.curve[k].output_energy, a.curve[k - 1].output_energy);
  // A change of the inputs starts the curve again.
  a.inputs[0] = "0.2";
  InputsEdited(a);
  EXPECT_TRUE(a.curve.empty());
  EXPECT_EQ(a.curve_points_done, 0);
}

// The line the curve approaches for a weak pulse is the whole run's, all
// passes and the losses between them: Ein·T^(n−1)·e^(n·g0), g0 ≈ 2.36.
TEST(AmplifierScreen, TheWeakPulseLimitIsTheRunsAndTheCurveMeetsItFromBelow) {
  for (const char* passes : {"1", "2", "7"}) {
    // 0.1415 J stored in a 0.6 cm rod gives g0 ≈ 2.36; for 2 passes at T = 0.9 the limit is Ein ·
    // 0.9 · e^(4.72).
    AmplifierScreen a = Amplified(Rod(kYag, "0.6", "0.1415"), "1E-9", passes, "0.9");
    ASSERT_TRUE(a.current) << passes;
    DrawCurve(a, kCurvePoints);
    ASSERT_EQ(a.weak_pulse_limit.size(), static_cast<std::size_t>(kCurvePoints)) << passes;
    const int n = std::stoi(passes);
    const long double g0 = a.whole_run.small_signal_gain_exponent;
    EXPECT_NEAR(static_cast<double>(g0), 2.36, 0.01);
    for (const CurvePoint& p : a.weak_pulse_limit) {
      // Worked in long double so that the 1e-13 relative check tests the screen's values rather
      // than the rounding of this formula.
      const long double expected = p.input_energy * std::pow(0.9L, n - 1) * std::exp(n * g0);
      EXPECT_NEAR(p.output_energy / static_cast<double>(expected), 1.0, 1e-13) << passes;
    }
    // At the lowest input the pulse takes out almost nothing.
    ASSERT_EQ(a.curve.front().input_energy, a.weak_pulse_limit.front().input_energy);
    // Even at 1e-4 J a little energy is taken out, so the curve lies below the limit but within
    // 0.1 % of it.
    EXPECT_LT(a.curve.front().output_energy, a.weak_pulse_limit.front().output_energy) << passes;
    EXPECT_GT(a.curve.front().output_energy, 0.999 * a.weak_pulse_limit.front().output_energy) << passes;
  }
}

// A saved plot names what it shows; nothing leaves while a box is refused.
TEST(AmplifierScreen, NamesWhatThePlotShowsAndWhyNothingMayBeExported) {
  AmplifierScreen a = Amplified(Rod(kRuby, "0.8", "3"), "0.5", "2", "0.9");
  // The area is π · 0.4² = 0.502654816 cm² for the 0.8 cm diameter, written to nine digits.
  EXPECT_EQ(PlotTitleLine(a),
            "Ruby (Al2O3:Cr), area 0.502654816 cm², stored energy 3 J; input energy 0.5 J, 2 passes, "
            "transmission between passes 0.9");
  EXPECT_FALSE(ExportRefusal(a));
  a.inputs[1] = "1001";
  InputsEdited(a);
  // The refusal names the refused box.
  EXPECT_EQ(ExportRefusal(a), "nothing to export while passes is refused");
  const AmplifierScreen none = AmplifierScreen::Starting(kDecimalPointFormat);
  EXPECT_EQ(ExportRefusal(none), "nothing to export: no rod yet: the main window has computed nothing");
}

}  // namespace
}  // namespace raylith

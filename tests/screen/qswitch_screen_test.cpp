// The Q-switched laser's model: its texts against values worked by hand,
// the checks of its three boxes, below threshold, and the plots' curves.
#include "raylith/screen/qswitch_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "raylith/screen/rod_row.h"

namespace raylith {
namespace {

constexpr std::int32_t kYag = 0;
constexpr NumberFormatSettings kDecimalCommaFormat{',', '.'};

RodRow Rod(std::int32_t medium, const char* diameter, const char* stored_energy,
           NumberFormatSettings format = kDecimalPointFormat) {
  RodEntries entries;
  entries.diameter = diameter;
  entries.stored_energy = stored_energy;
  return ComputeRodRow(RodScreen::Starting(MediumList(), format, medium), entries);
}

// Same order as the amplifier's helper: rod first, then the boxes loss, reflectivity and optical
// length, then one InputsEdited.
QSwitchScreen Switched(const RodRow& rod, const char* loss, const char* reflectivity, const char* length) {
  QSwitchScreen q = QSwitchScreen::Starting(rod.screen.number_format);
  TakeRod(q, ToolRodAfterAction(rod.screen, rod.error));
  q.inputs = {loss, reflectivity, length};
  InputsEdited(q);
  return q;
}

// The worked case of the physics' own test (50-digit decimal arithmetic by
// hand): 0.5 J in 0.3 cm^2, Es 0.667 J/cm^2, g0 = ln 2 − ln 0.98, a 2 %
// loss, R = 0.5, 30 cm, so that r = 2. Each text is those digits to 15,
// of the binary64 value nearest them: z = 70.61923698304135148 is stored as
// 4969387021281465 · 2^−46 = 70.61923698304134689, which writes ...413.
TEST(QSwitchScreen, WritesTheWorkedCaseInBothSeparators) {
  // The worked case above: 0.3 cm², 0.5 J, Es 0.667 J/cm², and last g0 = ln 2 − ln 0.98 ≈ 0.71335.
  const StoredRod rod{0.3, 0.5, 0.667, 2.8e-19, 0, 0.7133498878774648};
  // The threshold ratio is 2g0 / (−ln R − ln(1 − loss)) = 1.42670 / (0.69315 + 0.02020) = 2.
  const QSwitchOutcome outcome = ComputeQSwitchOutcome(rod, {0.02, 0.5, 30});
  const QSwitchTexts point = QSwitchTextsOf(outcome, kDecimalPointFormat);
  const struct {
    const char* key;
    const char* text;
  } expected[] = {
      {"saturation_fluence", "0.667"},
      {"ln_small_signal_gain", "0.713349887877465"},
      {"gamma", "1"},
      {"loss", "0.02"},
      {"reflectivity", "0.5"},
      {"cavity_length", "30"},
      {"threshold_ratio", "2"},
      {"energy_utilisation", "0.79681213002002"},
      {"output_energy", "0.387122848650545"},
      {"extraction_efficiency", "0.774245697301089"},
      {"peak_power", "26568377.9249125"},
      {"pulse_width_ns", "14.570812329779"},
      {"photon_lifetime_ns", "2.80561419466109"},
      {"round_trip_time_ns", "2.00138457118891"},
      {"output_fluence", "1.29040949550182"},
      {"z", "70.6192369830413"},
      {"optimum_reflectivity", "0.733322196907874"},
      {"optimum_output_energy", "0.462777121288074"},
      {"optimum_extraction_efficiency", "0.925554242576148"},
      {"optimum_peak_power", "33295480.4195893"},
      {"optimum_pulse_width_ns", "13.8990972785544"},
  };
  // One column per key; IndexOfKey finds a key's column in it.
  constexpr auto kTable = QSwitchQuantities();
  for (const auto& e : expected) {
    const std::size_t i = IndexOfKey(kTable, e.key);
    EXPECT_EQ(point[i], e.text) << e.key;
    std::string comma = e.text;
    // In these texts every '.' is the decimal separator, so the comma form differs from them only
    // in it.
    std::replace(comma.begin(), comma.end(), '.', ',');
    EXPECT_EQ(QSwitchTextsOf(outcome, kDecimalCommaFormat)[i], comma) << e.key;
  }
  // The rod's own texts are the row's, not the run's.
  for (const char* key : {"position", "medium", "diameter", "area", "stored_energy"})
    EXPECT_FALSE(point[IndexOfKey(kTable, key)]) << key;
}

TEST(QSwitchScreen, RefusesABoxByNameAndKeepsTheLastGoodResults) {
  const struct {
    ResonatorInput box;
    const char* text;
    const char* message;
  } cases[] = {
      {ResonatorInput::kLoss, "1", "round-trip loss: 1 is not in (0, 1)"},
      {ResonatorInput::kLoss, "0", "round-trip loss: 0 is not in (0, 1)"},
      {ResonatorInput::kLoss, "2%", "round-trip loss: 2% is not a number"},
      {ResonatorInput::kReflectivity, "0", "reflectivity: 0 is not in (0, 1)"},
      {ResonatorInput::kReflectivity, "1", "reflectivity: 1 is not in (0, 1)"},
      {ResonatorInput::kReflectivity, "optimun", "reflectivity: optimun is neither a number nor \"optimum\""},
      {ResonatorInput::kReflectivity, "1e400", "reflectivity: 1e400 is too large for a binary64 number"},
      {ResonatorInput::kOpticalLength, "-5", "optical length: -5 is not above 0"},
      {ResonatorInput::kOpticalLength, "0", "optical length: 0 is not above 0"},
      {ResonatorInput::kOpticalLength, "Inf", "optical length: Inf is not a finite number"},
  };
  for (const auto& c : cases) {
    // Each case starts from a fresh good run with 0.2 J stored, so the kept output is known.
    QSwitchScreen q = Switched(Rod(kYag, "0.6", "0.2"), "0.02", "0.5", "30");
    ASSERT_TRUE(q.current);
    const QuantityText output = q.texts[QSwitchIndex("output_energy")];
    const auto box = static_cast<std::size_t>(c.box);
    q.inputs[box] = c.text;
    InputsEdited(q);
    EXPECT_EQ(q.refusals[box], c.message) << c.text;
    for (ResonatorInput other : AllResonatorInputs()) {
      if (other == c.box) continue;
      EXPECT_FALSE(q.refusals[static_cast<std::size_t>(other)]) << c.text;
    }
    EXPECT_TRUE(q.has_results && !q.current) << c.text;
    EXPECT_EQ(q.texts[QSwitchIndex("output_energy")], output) << c.text;
    // ResonatorInputName gives the same box name as the refusal's prefix.
    EXPECT_EQ(ExportRefusal(q), "nothing to export while " + std::string(ResonatorInputName(c.box)) + " is refused");
  }
}

// "optimum" in any case of its letters computes at R_opt: the coupler
// column is then the optimum's, and so is every value.
TEST(QSwitchScreen, TheOptimumWordComputesAtTheBestCoupler) {
  for (const char* word : {"optimum", "Optimum", "OPTIMUM"}) {
    const QSwitchScreen q = Switched(Rod(kYag, "0.6", "0.2"), "0.02", word, "30");
    ASSERT_TRUE(q.current) << word;
    // With the word, the reflectivity column holds R_opt, so the run's columns equal the
    // optimum's, text for text.
    EXPECT_EQ(q.texts[QSwitchIndex("reflectivity")], q.texts[QSwitchIndex("optimum_reflectivity")]);
    EXPECT_EQ(q.texts[QSwitchIndex("output_energy")], q.texts[QSwitchIndex("optimum_output_energy")]);
    EXPECT_EQ(q.texts[QSwitchIndex("peak_power")], q.texts[QSwitchIndex("optimum_peak_power")]);
    EXPECT_EQ(q.efficiency_percent, q.optimum_efficiency_percent);
  }
}

TEST(QSwitchScreen, BelowThresholdIsAResultAndNoCouplerMayBeToo) {
  // 1 mJ in 0.6 cm: g0 ≈ 0.017, r ≈ 0.05 at R = 0.5, but z ≈ 1.65.
  const QSwitchScreen weak = Switched(Rod(kYag, "0.6", "0.001"), "0.02", "0.5", "30");
  ASSERT_TRUE(weak.current);
  EXPECT_EQ(weak.below_threshold, "below threshold");
  // Below threshold, energy and peak power are 0 but there is no pulse width to write.
  EXPECT_EQ(weak.texts[QSwitchIndex("output_energy")], "0");
  EXPECT_EQ(weak.texts[QSwitchIndex("peak_power")], "0");
  EXPECT_FALSE(weak.texts[QSwitchIndex("pulse_width_ns")]);
  EXPECT_TRUE(weak.texts[QSwitchIndex("optimum_output_energy")]);
  EXPECT_TRUE(weak.pulse_curve.points.empty());
  EXPECT_FALSE(weak.coupler_curve.empty());  // a better coupler exists
  // Below threshold is a result, so export is allowed.
  EXPECT_FALSE(ExportRefusal(weak));

  // 0.5 mJ: z ≈ 0.82, no coupler at all; the optimum columns are empty.
  const QSwitchScreen none = Switched(Rod(kYag, "0.6", "0.0005"), "0.02", "optimum", "30");
  ASSERT_TRUE(none.current);
  EXPECT_EQ(none.below_threshold, "below threshold");
  // With "optimum" and no coupler that reaches threshold, the reflectivity shown is 1 and every
  // optimum column is empty.
  EXPECT_EQ(none.texts[QSwitchIndex("reflectivity")], "1");
  for (const char* key : {"optimum_reflectivity", "optimum_output_energy", "optimum_extraction_efficiency",
                          "optimum_peak_power", "optimum_pulse_width_ns"})
    EXPECT_FALSE(none.texts[IndexOfKey(QSwitchQuantities(), key)]) << key;
  EXPECT_TRUE(none.coupler_curve.empty());
}

// The curve against the coupler runs from the threshold's R, where r = 1,
// to 1, with no energy at either end; its highest point lies just below
// the optimum's energy, next to R_opt.
TEST(QSwitchScreen, TheCouplerCurveRunsFromThresholdToOneAndPeaksAtTheOptimum) {
  const QSwitchScreen q = Switched(Rod(kYag, "0.6", "0.2"), "0.02", "0.5", "30");
  ASSERT_EQ(q.coupler_curve.size(), static_cast<std::size_t>(kCouplerCurvePoints));
  const CouplerPoint& first = q.coupler_curve.front();
  ASSERT_TRUE(q.rod);
  // The first point is where 2g0 / (−ln R − ln 0.98) = 1; log1p(−0.02) is ln 0.98.
  EXPECT_NEAR(2 * q.rod->gain_exponent / (-std::log(first.reflectivity) - std::log1p(-0.02)), 1.0, 1e-12);
  EXPECT_EQ(first.output_energy, 0.0);
  // R = 1 couples nothing out, so that end has no energy.
  EXPECT_EQ(q.coupler_curve.back().reflectivity, 1.0);
  EXPECT_EQ(q.coupler_curve.back().output_energy, 0.0);
  const auto best =
      std::max_element(q.coupler_curve.begin(), q.coupler_curve.end(),
                       [](const CouplerPoint& a, const CouplerPoint& b) { return a.output_energy < b.output_energy; });
  const double optimum = *q.outcome.pulse.optimum_output_energy;
  // The sampled points can only meet or miss the optimum, and its R lies within one step,
  // 1/(kCouplerCurvePoints − 1), of the best point.
  EXPECT_LE(best->output_energy, optimum);
  EXPECT_GT(best->output_energy, 0.99 * optimum);
  EXPECT_NEAR(best->reflectivity, *q.outcome.pulse.optimum_reflectivity, 1.0 / (kCouplerCurvePoints - 1));
  // Only the two ends, with no energy, may lack a pulse width.
  for (std::size_t k = 1; k + 1 < q.coupler_curve.size(); ++k) EXPECT_TRUE(q.coupler_curve[k].pulse_width_ns);
  // The pulse in time has the closed forms' energy and peak.
  EXPECT_NEAR(q.pulse_curve.energy, q.outcome.pulse.output_energy, 1e-6 * q.outcome.pulse.output_energy);
  EXPECT_NEAR(q.pulse_curve.peak_power, q.outcome.pulse.peak_power, 1e-6 * q.outcome.pulse.peak_power);
}

TEST(QSwitchScreen, NamesTheMissingRodAndWritesTheCsvOfTheRowShown) {
  const RodRow bad = Rod(kYag, "0.6x", "0.2");
  QSwitchScreen q = Switched(bad, "0.02", "0.5", "30");
  ASSERT_TRUE(q.missing);
  EXPECT_TRUE(q.missing->starts_with("rod diameter is missing: ")) << *q.missing;
  EXPECT_FALSE(q.has_results);
  // The export refusal repeats the missing message after "nothing to export: ".
  EXPECT_EQ(ExportRefusal(q), "nothing to export: " + *q.missing);

  const QSwitchScreen comma = Switched(Rod(kYag, "0,6", "0,2", kDecimalCommaFormat), "0,02", "0,5", "30");
  ASSERT_TRUE(comma.current) << comma.refusals[0].value_or("");
  const std::string csv = ResultTableCsv(comma);
  EXPECT_TRUE(
      csv.starts_with("position,medium,diameter,area,stored_energy,saturation_fluence,ln_small_signal_gain,"
                      "gamma,loss,reflectivity,cavity_length,threshold_ratio,energy_utilisation,"
                      "output_energy,extraction_efficiency,peak_power,pulse_width_ns,photon_lifetime_ns,"
                      "round_trip_time_ns,output_fluence,z,optimum_reflectivity,optimum_output_energy,"
                      "optimum_extraction_efficiency,optimum_peak_power,optimum_pulse_width_ns,error\r\n"))
      << csv;
  // The CSV writes the decimal point whatever the locale: area π · 0.3² = 0.282743334 and the
  // row's position 1 come first.
  EXPECT_NE(csv.find("\r\n1,YAG:Nd (Good Quality),0.6,0.282743334,0.2,"), std::string::npos) << csv;
  EXPECT_NE(csv.find(",0.02,0.5,30,"), std::string::npos) << csv;
  // The plot title, unlike the CSV, is written in the window's comma.
  EXPECT_EQ(PlotTitleLine(comma),
            "YAG:Nd (Good Quality), area 0,282743334 cm², stored energy 0,2 J; round-trip loss 0,02, "
            "reflectivity 0,5, optical length 30 cm");
}

}  // namespace
}  // namespace raylith

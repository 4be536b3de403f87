// The amplifier window's model with a pulse shaped in time, a Gaussian beam
// and a damage fluence: what each choice adds to the flat-top results, the
// checks of the new boxes, and the output pulse behind the third plot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "raylith/screen/amplifier_screen.h"
#include "raylith/screen/rod_row.h"

namespace raylith {
namespace {

constexpr std::int32_t kYag = 0;
constexpr NumberFormatSettings kDecimalCommaFormat{',', '.'};

// A 0.6 cm YAG rod storing 2 J (g0 ≈ 33, deep saturation for 0.1 J) or,
// with `weak_rod`, 0.1415 J (g0 ≈ 2.36, G ≈ 10.6).
AmplifierScreen Amplified(const ShapeTexts& shape, const char* input = "0.1", const char* passes = "1",
                          NumberFormatSettings format = kDecimalPointFormat, bool weak_rod = false) {
  RodEntries entries;
  entries.diameter = format.decimal_separator == ',' ? "0,6" : "0.6";
  entries.stored_energy = weak_rod ? "0.1415" : "2";
  const RodRow rod = ComputeRodRow(RodScreen::Starting(MediumList(), format, kYag), entries);
  AmplifierScreen a = AmplifierScreen::Starting(format);
  TakeRod(a, ToolRodAfterAction(rod.screen, rod.error));
  a.inputs = {input, passes, "1"};
  a.shape_inputs = shape;
  InputsEdited(a);
  return a;
}

const QuantityText& Text(const AmplifierScreen& a, std::string_view key) {
  for (std::size_t i = 0; i < AmplifierQuantities().size(); ++i)
    if (AmplifierQuantities()[i].quantity.key == key) return a.whole_run_texts[i];
  throw std::logic_error("no such key");
}

double Number(const AmplifierScreen& a, std::string_view key) { return std::stod(Text(a, key).value()); }

// Flat in time and across the rod is today's amplifier: the same texts,
// and of the new columns only the fluences, which a flat beam has too.
TEST(ShapedAmplifierScreen, FlatChoicesKeepTodaysResults) {
  const AmplifierScreen flat = Amplified(FlatShapeTexts());
  ASSERT_TRUE(flat.current);
  EXPECT_EQ(Text(flat, "output_energy"), "2.08745679187358");
  EXPECT_EQ(Text(flat, "extraction_efficiency"), "0.993728395936791");
  // One pass through an amplifying rod: the peak is the output's.
  EXPECT_EQ(Text(flat, "input_peak_fluence"), Text(flat, "input_fluence"));
  EXPECT_EQ(Text(flat, "peak_fluence"), Text(flat, "output_fluence"));
  for (const char* key :
       {"input_peak_power", "output_peak_power", "peak_shift_ns", "output_width_ns", "clipped_energy", "damage_ratio"})
    EXPECT_FALSE(Text(flat, key)) << key;
  EXPECT_TRUE(flat.power_curve.empty());
  EXPECT_EQ(flat.pass_texts.size(), 1u);
}

// The input's peak power E·c/τ, worked out with bc: c = ln(1 + √2) for
// sech², 2√(ln 2 / π) for a Gaussian, 1 for a square pulse; 0.1 J, 2 ns.
// A shaped pulse leaves the energies of the flat-top run as they are.
TEST(ShapedAmplifierScreen, AShapedPulseReportsItsPeaksAndKeepsTheEnergies) {
  struct Case {
    const char* shape;
    const char* input_peak_power;
  };
  const Case cases[] = {
      {"sech2", "44068679.3509772"},
      {"gaussian", "46971863.9349826"},
      {"square", "50000000"},
  };
  for (const Case& c : cases) {
    const AmplifierScreen a = Amplified({c.shape, "2", "flat", "", "", ""});
    ASSERT_TRUE(a.current) << c.shape;
    EXPECT_EQ(Text(a, "input_peak_power"), c.input_peak_power) << c.shape;
    EXPECT_EQ(Text(a, "output_energy"), "2.08745679187358") << c.shape;
    // Saturation spends the gain on the leading edge: the output comes
    // earlier, and higher than the input.
    EXPECT_LT(Number(a, "peak_shift_ns"), 0) << c.shape;
    EXPECT_GT(Number(a, "output_peak_power"), Number(a, "input_peak_power")) << c.shape;
    ASSERT_EQ(a.power_curve.size(), static_cast<std::size_t>(kPowerCurvePoints)) << c.shape;
  }
  // The square pulse's output peaks at its leading edge, τ/2 before the centre.
  EXPECT_EQ(Text(Amplified({"square", "2", "flat", "", "", ""}), "peak_shift_ns"), "-1");
}

// A pulse far below saturation keeps its shape and gains G = e^g0 at every
// time; its output's width is the input's.
TEST(ShapedAmplifierScreen, AWeakPulseKeepsItsShapeAndGainsTheSmallSignalGain) {
  const AmplifierScreen a = Amplified({"gaussian", "3", "flat", "", "", ""}, "1E-12", "1", kDecimalPointFormat, true);
  ASSERT_TRUE(a.current);
  const double gain = std::exp(a.whole_run.small_signal_gain_exponent);
  EXPECT_NEAR(Number(a, "output_width_ns"), 3, 3e-9);
  EXPECT_NEAR(Number(a, "peak_shift_ns"), 0, 1e-9);
  EXPECT_NEAR(Number(a, "output_peak_power") / Number(a, "input_peak_power"), gain, gain * 1e-9);
  for (const PowerPoint& p : a.power_curve)
    if (p.input_power > 1e-6 * Number(a, "input_peak_power")) {
      EXPECT_NEAR(p.output_power / p.input_power, gain, gain * 1e-9) << p.time_ns;
    }
  // The curve holds both pulses: it starts and ends in their wings.
  EXPECT_LE(a.power_curve.front().time_ns, -4.5);
  EXPECT_GE(a.power_curve.back().time_ns, 4.5);
}

// A Gaussian beam of 1/e² radius w on a rod of radius R: the input beyond
// R, E e^(−2R²/w²), misses the rod, and its peak fluence is 2E/(πw²). Each
// radius has its own output pulse, so none is reported, nor the passes' rows.
TEST(ShapedAmplifierScreen, AGaussianBeamReportsItsClippingAndPeakFluence) {
  AmplifierScreen a = Amplified({"gaussian", "2", "gaussian", "0.3", "", ""});
  ASSERT_TRUE(a.current);
  // The rod is the disc of the area text 0.282743334 cm², R² = 0.282743334 / π:
  // 0.1 J e^(−2R²/0.09) is 0.0135335287853755 J by bc.
  EXPECT_NEAR(Number(a, "clipped_energy") / 0.0135335287853755, 1, 1e-14);
  EXPECT_NEAR(Number(a, "input_peak_fluence") / (0.2 / (std::numbers::pi * 0.09)), 1, 1e-14);
  EXPECT_TRUE(Text(a, "input_peak_power"));
  for (const char* key : {"output_peak_power", "peak_shift_ns", "output_width_ns"}) EXPECT_FALSE(Text(a, key)) << key;
  EXPECT_TRUE(a.pass_texts.empty());
  EXPECT_TRUE(a.power_curve.empty());
  // Less energy out than a flat beam that fills the rod: the wings miss it
  // and the centre saturates first.
  EXPECT_LT(Number(a, "output_energy"), 2.08745679187358);
  DrawCurve(a, kCurvePoints);
  EXPECT_TRUE(a.weak_pulse_limit.empty());
}

// The damage ratio by hand: the peak fluence over a damage fluence of 4
// J/cm² (a power of two: the quotient is exact), and with the damage
// fluence measured at 8 ns for a 2 ns pulse, times √(8/2) = 2.
TEST(ShapedAmplifierScreen, TheDamageRatioIsThePeakFluenceOverTheThreshold) {
  const AmplifierScreen plain = Amplified({"flat", "", "flat", "", "4", ""});
  ASSERT_TRUE(plain.current);
  const double peak = plain.shaped_run.peak_fluence.value();
  EXPECT_EQ(plain.shaped_run.damage_ratio, peak / 4);

  const AmplifierScreen widths = Amplified({"gaussian", "2", "flat", "", "4", "8"});
  ASSERT_TRUE(widths.current);
  EXPECT_EQ(widths.shaped_run.peak_fluence, peak);
  EXPECT_EQ(widths.shaped_run.damage_ratio, peak / 2);
  // A flat pulse has no width to carry the threshold over to.
  EXPECT_EQ(Text(Amplified({"flat", "", "flat", "", "4", "8"}), "damage_ratio"), Text(plain, "damage_ratio"));
}

TEST(ShapedAmplifierScreen, RefusesABoxByNameAndKeepsTheLastGoodResults) {
  struct Case {
    ShapeTexts texts;
    ShapeInput box;
    const char* message;
  };
  const Case cases[] = {
      {{"gauss", "2", "flat", "", "", ""},
       ShapeInput::kPulseShape,
       "pulse shape: gauss is not flat, gaussian, sech2 or square"},
      {{"Gaussian", "2", "flat", "", "", ""},
       ShapeInput::kPulseShape,
       "pulse shape: Gaussian is not flat, gaussian, sech2 or square"},
      {{"gaussian", "-1", "flat", "", "", ""}, ShapeInput::kPulseWidth, "pulse width: -1 is not above 0"},
      {{"gaussian", "0", "flat", "", "", ""}, ShapeInput::kPulseWidth, "pulse width: 0 is not above 0"},
      {{"sech2", "", "flat", "", "", ""}, ShapeInput::kPulseWidth, "pulse width is needed for a sech2 pulse"},
      {{"flat", "", "top-hat", "", "", ""}, ShapeInput::kBeam, "beam: top-hat is not flat or gaussian"},
      {{"flat", "", "gaussian", "0", "", ""}, ShapeInput::kBeamRadius, "beam radius: 0 is not above 0"},
      {{"flat", "", "gaussian", "", "", ""}, ShapeInput::kBeamRadius, "beam radius is needed for a gaussian beam"},
      {{"flat", "", "flat", "", "1e400", ""},
       ShapeInput::kDamageFluence,
       "damage fluence: 1e400 is too large for a binary64 number"},
      {{"flat", "", "flat", "", "ten", ""}, ShapeInput::kDamageFluence, "damage fluence: ten is not a number"},
      {{"flat", "", "flat", "", "", "5"},
       ShapeInput::kDamageWidth,
       "damage width is the damage fluence's, which is not given"},
  };
  for (const Case& c : cases) {
    AmplifierScreen a = Amplified(FlatShapeTexts());
    a.shape_inputs = c.texts;
    InputsEdited(a);
    const auto box = static_cast<std::size_t>(c.box);
    EXPECT_EQ(a.shape_refusals[box], c.message) << c.message;
    for (ShapeInput other : AllShapeInputs())
      if (other != c.box) {
        EXPECT_FALSE(a.shape_refusals[static_cast<std::size_t>(other)]) << c.message;
      }
    EXPECT_TRUE(a.has_results && !a.current) << c.message;
    EXPECT_EQ(Text(a, "output_energy"), "2.08745679187358") << c.message;
    EXPECT_EQ(ExportRefusal(a), "nothing to export while " + std::string(ShapeInputName(c.box)) + " is refused");
  }
  // A width the flat choice does not use is no mistake: a sweep over the
  // shapes gives it once.
  EXPECT_TRUE(Amplified({"flat", "2", "flat", "0.3", "", ""}).current);
}

TEST(ShapedAmplifierScreen, ReadsTheBoxesInTheLocalesSeparatorAndNamesTheShapeInThePlotTitle) {
  const AmplifierScreen comma =
      Amplified({"sech2", "2,5", "gaussian", "0,25", "", ""}, "0,1", "1", kDecimalCommaFormat);
  ASSERT_TRUE(comma.current);
  const AmplifierScreen point = Amplified({"sech2", "2.5", "gaussian", "0.25", "", ""}, "0.1");
  std::string with_point = *Text(comma, "clipped_energy");
  std::replace(with_point.begin(), with_point.end(), ',', '.');
  EXPECT_EQ(with_point, Text(point, "clipped_energy"));
  EXPECT_TRUE(PlotTitleLine(comma).ends_with("; sech2 pulse of 2,5 ns FWHM; gaussian beam of 1/e² radius 0,25 cm"))
      << PlotTitleLine(comma);
}

}  // namespace
}  // namespace raylith

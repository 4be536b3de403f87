#include "raylith/physics/pulse_amplification.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "error_class.h"
#include "physics_fixture.h"
#include "raylith/numeric/errors.h"
#include "raylith/numeric/format.h"
#include "raylith/numeric/parse.h"

namespace raylith {
namespace {

class PulseAmplificationTest : public testing::PhysicsTest {
 protected:
  // The rod the window leaves after the diameter is typed (its area shown
  // and read back as text), then the stored energy.
  StoredRod RodOf(int entry, const char* diameter, const char* stored_energy) {
    medium = MediumValuesAt(media, entry);
    const double es = ComputeSaturationFluence(medium);
    RodState typed;
    typed.rod_diameter = ParseDecimal(diameter, format).ToDouble();
    ComputeRodArea(typed);
    area_text_ = FormatGeneral(typed.rod_area, format);
    typed.rod_area = ParseDecimal(area_text_, format).ToDouble();
    typed.stored_energy = ParseDecimal(stored_energy, format).ToDouble();
    ComputeGainExponent(typed, es);
    return {typed.rod_area, typed.stored_energy, es, medium.sigma_las, medium.sigma_abs, typed.gain_exponent};
  }
  std::string area_text_;
};

std::string Text(double value) { return FormatGeneral(value, kDecimalPointFormat); }
std::string Text(std::optional<double> value) { return value ? FormatGeneral(*value, kDecimalPointFormat) : "(empty)"; }

TEST_F(PulseAmplificationTest, WorkedValuesYagOnePassAndTwo) {
  const StoredRod rod = RodOf(0, "0.6", "2");
  ASSERT_EQ(area_text_, "0.282743334");

  const AmplificationResult one = AmplifyPulse(rod, {0.1, 1, 1});
  EXPECT_EQ(Text(one.saturation_fluence), "0.212106971975393");
  EXPECT_EQ(Text(one.small_signal_gain_exponent), "33.3489893382141");
  EXPECT_EQ(Text(one.input_energy), "0.1");
  EXPECT_EQ(Text(one.output_energy), "2.08745679187358");
  EXPECT_EQ(Text(one.energy_gain), "20.8745679187358");
  EXPECT_EQ(Text(one.extracted_energy), "1.98745679187358");
  EXPECT_EQ(Text(one.extraction_efficiency), "0.993728395936791");
  EXPECT_EQ(Text(one.stored_energy_left), "0.0125432081264173");
  EXPECT_EQ(Text(one.gain_exponent_left), "0.209151657037446");
  EXPECT_EQ(Text(one.input_fluence), "0.353677657348413");
  EXPECT_EQ(Text(one.output_fluence), "7.38286827965883");

  const AmplificationResult two = AmplifyPulse(rod, {0.1, 2, 1});
  EXPECT_EQ(Text(two.output_energy), "2.1");
  EXPECT_EQ(Text(two.extraction_efficiency), "1");
  EXPECT_EQ(Text(two.gain_exponent_left), "1.44285656299421E-16");
  EXPECT_EQ(Text(two.stored_energy_left), "8.65307520033816E-18");
}

TEST_F(PulseAmplificationTest, WorkedValuesRubyTwoPassesWithLosses) {
  const StoredRod rod = RodOf(4, "0.8", "3");
  ASSERT_EQ(area_text_, "0.502654816");
  const AmplificationResult r = AmplifyPulse(rod, {0.5, 2, 0.9});
  EXPECT_EQ(Text(r.saturation_fluence), "5.72334293948127");
  EXPECT_EQ(Text(r.small_signal_gain_exponent), "0.521400738245419");
  EXPECT_EQ(Text(r.output_energy), "1.03038079700506");
  EXPECT_EQ(Text(r.energy_gain), "2.06076159401012");
  EXPECT_EQ(Text(r.extracted_energy), "0.610192098950246");
  EXPECT_EQ(Text(r.extraction_efficiency), "0.406794732633498");
  EXPECT_EQ(Text(r.stored_energy_left), "1.77961580209951");
  EXPECT_EQ(Text(r.gain_exponent_left), "0.309297664335965");
}

TEST_F(PulseAmplificationTest, PassByPassRows) {
  const StoredRod rod = RodOf(0, "0.6", "2");
  const std::vector<AmplificationResult> rows = AmplifyPassByPass(rod, {0.1, 2, 1});
  ASSERT_EQ(rows.size(), 2u);
  // The first pass is the one-pass run.
  EXPECT_EQ(Text(rows[0].output_energy), "2.08745679187358");
  EXPECT_EQ(Text(rows[0].energy_gain), "20.8745679187358");
  EXPECT_EQ(Text(rows[0].gain_exponent_left), "0.209151657037446");
  // The second takes what the first put out, and its own energy gain; the
  // extraction is summed over both, and what is left is what the run leaves.
  EXPECT_EQ(Text(rows[1].input_energy), "2.08745679187358");
  EXPECT_EQ(Text(rows[1].input_fluence), "7.38286827965883");
  EXPECT_EQ(Text(rows[1].output_energy), "2.1");
  EXPECT_NEAR(*rows[1].energy_gain, 2.1 / 2.08745679187358, 1e-14);  // from the 15-digit texts
  EXPECT_EQ(Text(rows[1].extraction_efficiency), "1");
  EXPECT_EQ(Text(rows[1].gain_exponent_left), "1.44285656299421E-16");
  EXPECT_EQ(Text(rows[1].stored_energy_left), "8.65307520033816E-18");
  for (const AmplificationResult& row : rows) {
    EXPECT_EQ(Text(row.saturation_fluence), "0.212106971975393");
    EXPECT_EQ(Text(row.small_signal_gain_exponent), "33.3489893382141");
  }
  // Losses between passes: the second pass gets 90% of the first's output.
  const std::vector<AmplificationResult> lossy = AmplifyPassByPass(rod, {0.1, 2, 0.9});
  EXPECT_EQ(Text(lossy[1].input_energy), "1.87871111268622");
}

// A pulse far below Fsat sees the small-signal gain e^g0, the full gain
// the window shows (304286052845579 for this rod, its inverse when the rod
// absorbs); one far above it takes the whole extractable energy,
// stored_energy / γ, and leaves no gain.
TEST_F(PulseAmplificationTest, SmallAndLargeSignalLimits) {
  const StoredRod yag = RodOf(0, "0.6", "2");
  EXPECT_EQ(Text(AmplifyPulse(yag, {1e-35, 1, 1}).energy_gain), "304286052845579");
  const StoredRod absorbing = RodOf(0, "0.6", "-2");
  EXPECT_NEAR(*AmplifyPulse(absorbing, {1e-35, 1, 1}).energy_gain, 3.2863813199729083e-15, 3.3e-15 * 1e-13);

  const struct {
    int entry;
    const char* stored_energy;
    const char* output;
    const char* extracted;
  } large[] = {
      {0, "2", "1000002", "2"}, {4, "3", "1000001.5", "1.5"},  // ruby: γ = 2
  };
  for (const auto& c : large) {
    SCOPED_TRACE(c.entry);
    const AmplificationResult r = AmplifyPulse(RodOf(c.entry, "0.6", c.stored_energy), {1e6, 1, 1});
    EXPECT_EQ(Text(r.output_energy), c.output);
    EXPECT_EQ(Text(r.extracted_energy), c.extracted);
    EXPECT_EQ(Text(r.extraction_efficiency), "1");
    EXPECT_EQ(r.gain_exponent_left, 0.0);
  }
}

// Without losses between passes what the pulse gains the medium loses:
// Eout − Ein = extracted, and γ · extracted + what is left = rod_area · Es · g0,
// for gains from an absorbing rod to a nitrogen laser's millions.
TEST_F(PulseAmplificationTest, EnergyBalanceOverTheRange) {
  const struct {
    int entry;
    const char* stored_energy;
    double input_energy;
    int passes;
  } cases[] = {
      {0, "2", 0.1, 3},    {0, "2", 1e-15, 1}, {0, "-2", 0.5, 4},  {4, "3", 0.5, 2},
      {12, "2", 1e-15, 1}, {12, "2", 1e6, 10}, {11, "2", 1e-9, 2}, {2, "1e-9", 1e-12, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "entry " << c.entry << ", " << c.stored_energy << " J, Ein " << c.input_energy
                                      << ", " << c.passes << " passes");
    const StoredRod rod = RodOf(c.entry, "0.6", c.stored_energy);
    const AmplificationResult r = AmplifyPulse(rod, {c.input_energy, c.passes, 1});
    const double scale = std::abs(r.output_energy) + std::abs(c.input_energy);
    EXPECT_NEAR(r.output_energy - c.input_energy, r.extracted_energy, scale * 1e-15);
    const double start = rod.rod_area * rod.saturation_fluence * rod.gain_exponent;
    const double gamma = InversionLossPerEmission(rod.sigma_las, rod.sigma_abs).ToDouble();
    EXPECT_NEAR(gamma * r.extracted_energy + r.stored_energy_left, start, std::abs(start) * 1e-14);
  }
}

TEST_F(PulseAmplificationTest, NothingInOrNothingStored) {
  const StoredRod rod = RodOf(0, "0.6", "2");
  const AmplificationResult dark = AmplifyPulse(rod, {0, 3, 0.5});
  EXPECT_FALSE(dark.energy_gain.has_value());
  EXPECT_EQ(dark.output_energy, 0.0);
  EXPECT_EQ(dark.extracted_energy, 0.0);
  EXPECT_EQ(Text(dark.extraction_efficiency), "0");
  EXPECT_EQ(dark.gain_exponent_left, rod.gain_exponent);
  EXPECT_EQ(Text(dark.stored_energy_left), "2");
  for (const AmplificationResult& row : AmplifyPassByPass(rod, {0, 3, 0.5})) EXPECT_FALSE(row.energy_gain);

  const AmplificationResult empty_rod = AmplifyPulse(RodOf(0, "0.6", "0"), {0.1, 2, 1});
  EXPECT_FALSE(empty_rod.extraction_efficiency.has_value());
  EXPECT_EQ(Text(empty_rod.output_energy), "0.1");
  EXPECT_EQ(Text(empty_rod.energy_gain), "1");
  EXPECT_FALSE(AmplifyPulse(RodOf(0, "0.6", "-2"), {0.1, 1, 1}).extraction_efficiency.has_value());
}

TEST_F(PulseAmplificationTest, Failures) {
  const StoredRod rod = RodOf(0, "0.6", "2");
  StoredRod no_area = rod;
  no_area.rod_area = 0;
  StoredRod negative_area = rod;
  negative_area.rod_area = -1;
  // 1e300 cm^2 at Fsat = 1e3 J/cm^2 and a gain exponent of 10^7 would put
  // out some 10^310 J: beyond binary64.
  const StoredRod huge{1e300, 1e300, 1e3, 1e-19, 0, 1e7};
  const struct {
    const char* name;
    StoredRod rod;
    AmplifierPulse pulse;
    testing::ErrorClass error;
  } raylith_errors[] = {
      {"zero area", no_area, {0.1, 1, 1}, testing::ErrorClass::kZeroDivide},
      {"zero area, no input", no_area, {0, 1, 1}, testing::ErrorClass::kInvalidOp},
      {"negative area", negative_area, {0.1, 1, 1}, testing::ErrorClass::kInvalidOp},
      {"output beyond binary64", huge, {1, 1, 1}, testing::ErrorClass::kOverflow},
  };
  for (const auto& c : raylith_errors) {
    EXPECT_EQ(testing::ErrorClassOf([&] { (void)AmplifyPulse(c.rod, c.pulse); }), c.error) << c.name;
    EXPECT_EQ(testing::ErrorClassOf([&] { (void)AmplifyPassByPass(c.rod, c.pulse); }), c.error) << c.name;
  }

  const AmplifierPulse outside[] = {
      {-1e-300, 1, 1},
      {std::nan(""), 1, 1},
      {0.1, 0, 1},
      {0.1, -3, 1},
      {0.1, 1, 0},
      {0.1, 1, -0.5},
      {0.1, 1, 1.0000000000000002},
      {0.1, 1, std::nan("")},
  };
  for (const AmplifierPulse& pulse : outside) {
    EXPECT_THROW((void)AmplifyPulse(rod, pulse), std::invalid_argument)
        << pulse.input_energy << " " << pulse.passes << " " << pulse.transmission;
    EXPECT_THROW((void)AmplifyPassByPass(rod, pulse), std::invalid_argument);
  }
  for (const double es : {0.0, -1.0}) {
    StoredRod no_medium = rod;
    no_medium.saturation_fluence = es;
    EXPECT_THROW((void)AmplifyPulse(no_medium, {0.1, 1, 1}), std::invalid_argument) << es;
  }
  const struct {
    double sigma_las;
    double sigma_abs;
  } no_cross_sections[] = {
      {0, 0}, {-1e-20, 0}, {std::nan(""), 0}, {INFINITY, 0}, {1e-20, -1e-21}, {1e-20, INFINITY}, {1e-20, std::nan("")},
  };
  for (const auto& c : no_cross_sections) {
    StoredRod no_medium = rod;
    no_medium.sigma_las = c.sigma_las;
    no_medium.sigma_abs = c.sigma_abs;
    EXPECT_THROW((void)AmplifyPulse(no_medium, {0.1, 1, 1}), std::invalid_argument)
        << c.sigma_las << " " << c.sigma_abs;
    EXPECT_THROW((void)AmplifyPassByPass(no_medium, {0.1, 1, 1}), std::invalid_argument);
  }
}

// The built-in media give no sigma_abs: γ stays exactly 2 for ruby, whose
// lower level is the ground state, and exactly 1 for the four-level ones.
TEST_F(PulseAmplificationTest, BuiltInMediaKeepGammaTwoForRubyAndOneForTheOthers) {
  for (std::int32_t entry = 0; entry < static_cast<std::int32_t>(media.size()); ++entry) {
    const ActiveMediumValues m = MediumValuesAt(media, entry);
    EXPECT_EQ(InversionLossPerEmission(m.sigma_las, m.sigma_abs).Value(), entry == 4 ? 2.0L : 1.0L) << entry;
  }
}

// An illustrative Yb:YAG at 1030 nm: sigma_las 2.0e-20 and sigma_abs
// 1.1e-21 cm^2, so γ = 1 + 1.1e-21 / 2.0e-20 = 1.055 by hand. Its rod of
// 0.6 cm (area 0.282743334 cm^2) stores 2 J. The window's values it starts
// from: hv_las = 1.9281553398058251e-19 J, Es = hv_las / sigma_las =
// 9.6407766990291268 J/cm^2, g0 = 2 / Es / 0.282743334 = 0.73371195784262988.
// Fsat = Es / 1.055 = 9.13817696590439 J/cm^2 by hand (about 9, half of
// what γ = 2 would make it 4.82). The passes: the Frantz-Nodvik formulas of
// pulse_amplification.h evaluated in 400-bit arithmetic (Python's mpmath)
// from those binary64 inputs, rounded to 15 digits. A pulse of 1e6 J takes
// out the whole extractable energy, 2 J / 1.055 = 1.8957345971564 J.
TEST_F(PulseAmplificationTest, WorkedValuesQuasiThreeLevelYbYag) {
  const AddedMedium yb_yag[] = {{{"Yb:YAG", 2.0e-20, 1.03e-6, 9.5e-4, 9.4e-7, 0.2, 3, 1.1e-21}, ""}};
  const MediumList list(yb_yag);
  medium = MediumValuesAt(list, 19);
  const double es = ComputeSaturationFluence(medium);
  ASSERT_EQ(Text(es), "9.64077669902913");
  const StoredRod rod{0.282743334, 2, es, medium.sigma_las, medium.sigma_abs, 0.73371195784262988};

  const AmplificationResult one = AmplifyPulse(rod, {0.1, 1, 1});
  EXPECT_EQ(Text(one.inversion_loss_per_emission), "1.055");
  EXPECT_EQ(Text(one.saturation_fluence), "9.13817696590439");
  EXPECT_EQ(Text(one.output_energy), "0.204086151699711");
  EXPECT_EQ(Text(one.energy_gain), "2.04086151699711");
  EXPECT_EQ(Text(one.extracted_energy), "0.104086151699711");
  EXPECT_EQ(Text(one.extraction_efficiency), "0.0549054450215975");
  EXPECT_EQ(Text(one.stored_energy_left), "1.8901891099568");
  EXPECT_EQ(Text(one.gain_exponent_left), "0.693427176279613");
  EXPECT_EQ(Text(one.input_fluence), "0.353677657348413");
  EXPECT_EQ(Text(one.output_fluence), "0.721807120304067");

  const AmplificationResult two = AmplifyPulse(rod, {0.5, 2, 0.9});
  EXPECT_EQ(Text(two.output_energy), "1.35072128770808");
  EXPECT_EQ(Text(two.energy_gain), "2.70144257541615");
  EXPECT_EQ(Text(two.extracted_energy), "0.945777656877066");
  EXPECT_EQ(Text(two.extraction_efficiency), "0.498897714002652");
  EXPECT_EQ(Text(two.stored_energy_left), "1.0022045719947");
  EXPECT_EQ(Text(two.gain_exponent_left), "0.367664739338531");

  const AmplificationResult saturated = AmplifyPulse(rod, {1e6, 1, 1});
  EXPECT_EQ(Text(saturated.extracted_energy), "1.8957345971564");
  EXPECT_EQ(Text(saturated.output_energy), "1000001.8957346");
  EXPECT_EQ(Text(saturated.extraction_efficiency), "1");
}

}  // namespace
}  // namespace raylith

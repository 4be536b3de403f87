#include "raylith/physics/shaped_amplification.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace raylith {
namespace {

// A Nd:YAG-like rod of 0.6 cm diameter (the window's area), Es = 0.66
// J/cm^2, g0 = 2.
StoredRod Rod() {
  const double area = 3.1415926 * 0.09;
  return {area, 2 * 0.66 * area, 0.66, 2.8e-19, 0, 2};
}

std::string MessageOf(auto&& call) {
  try {
    call();
  } catch (const std::invalid_argument& e) {
    return e.what();
  }
  return "(nothing thrown)";
}

// The ratio worked out by hand: 2 J/cm^2 against 10 J/cm^2 is 0.2; measured
// at 10 ns, the threshold at 2.5 ns is 10 √(2.5/10) = 5 J/cm^2, so 0.4.
TEST(DamageRatio, ByHand) {
  EXPECT_EQ(DamageRatio(2, {10, 10.0}, 2.5), 0.4);
  EXPECT_EQ(DamageRatio(2, {10, std::nullopt}, 2.5), 0.2);  // no width to carry it over
  EXPECT_EQ(DamageRatio(2, {10, 10.0}, std::nullopt), 0.2);
  EXPECT_EQ(DamageRatio(9, {4, 1.0}, 9.0), 0.75);  // 4 √9 = 12 J/cm^2 at 9 ns
  EXPECT_EQ(DamageRatio(0, {4, 1.0}, 9.0), 0.0);
}

TEST(DamageRatio, BadInputs) {
  EXPECT_EQ(MessageOf([] { DamageRatio(1, {0, 1.0}, 1.0); }), "the damage fluence must be a positive number of J/cm^2");
  EXPECT_EQ(MessageOf([] {
              DamageRatio(1, {-3, std::nullopt}, std::nullopt);
            }),
            "the damage fluence must be a positive number of J/cm^2");
  EXPECT_EQ(MessageOf([] {
              DamageRatio(1, {3, -1.0}, 1.0);
            }),
            "the damage fluence's pulse width must be a positive number of ns");
  EXPECT_EQ(MessageOf([] { DamageRatio(1, {3, 1.0}, 0.0); }), "the pulse width must be a positive number of ns");
  EXPECT_EQ(MessageOf([] { DamageRatio(-1, {3, 1.0}, 1.0); }), "the peak fluence must be 0 or more");
}

bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }
bool SameBits(std::optional<double> a, std::optional<double> b) {
  return a.has_value() == b.has_value() && (!a || SameBits(*a, *b));
}

// A flat pulse in a flat beam is today's amplifier, bit for bit, and a
// flat beam keeps today's energies whatever the pulse's shape in time.
TEST(ShapedAmplification, FlatBeamIsTodaysResultBitForBit) {
  for (const AmplifierPulse pulse : {AmplifierPulse{0.05, 1, 1}, AmplifierPulse{0.3, 4, 0.85}}) {
    for (const PulseShape shape : {PulseShape::kFlat, PulseShape::kGaussian, PulseShape::kSquare}) {
      SCOPED_TRACE(static_cast<int>(shape));
      const AmplificationResult today = AmplifyPulse(Rod(), pulse);
      const ShapedAmplification r = AmplifyShapedPulse(Rod(), {pulse, {shape, 5}, {}, std::nullopt});
      const AmplificationResult& run = r.run;
      EXPECT_TRUE(SameBits(run.inversion_loss_per_emission, today.inversion_loss_per_emission));
      EXPECT_TRUE(SameBits(run.saturation_fluence, today.saturation_fluence));
      EXPECT_TRUE(SameBits(run.small_signal_gain_exponent, today.small_signal_gain_exponent));
      EXPECT_TRUE(SameBits(run.input_energy, today.input_energy));
      EXPECT_TRUE(SameBits(run.output_energy, today.output_energy));
      EXPECT_TRUE(SameBits(run.energy_gain, today.energy_gain));
      EXPECT_TRUE(SameBits(run.extracted_energy, today.extracted_energy));
      EXPECT_TRUE(SameBits(run.lost_energy, today.lost_energy));
      EXPECT_TRUE(SameBits(run.extraction_efficiency, today.extraction_efficiency));
      EXPECT_TRUE(SameBits(run.stored_energy_left, today.stored_energy_left));
      EXPECT_TRUE(SameBits(run.gain_exponent_left, today.gain_exponent_left));
      EXPECT_TRUE(SameBits(run.input_fluence, today.input_fluence));
      EXPECT_TRUE(SameBits(run.output_fluence, today.output_fluence));
      EXPECT_FALSE(r.clipped_energy);
      EXPECT_FALSE(r.damage_ratio);
      EXPECT_EQ(r.input_peak_power.has_value(), shape != PulseShape::kFlat);
      EXPECT_EQ(r.output_width_ns.has_value(), shape != PulseShape::kFlat);
      // The fluence is uniform: the highest is one pass's output, none above it
      // (with T < 1, later passes can fall below earlier ones).
      ASSERT_TRUE(r.peak_fluence);
      bool one_of_them = false;
      for (const AmplificationResult& pass : AmplifyPassByPass(Rod(), pulse)) {
        EXPECT_LE(pass.output_fluence, *r.peak_fluence);
        one_of_them = one_of_them || SameBits(pass.output_fluence, *r.peak_fluence);
      }
      EXPECT_TRUE(one_of_them);
    }
  }
}

// A Gaussian beam: the beam's own energies and fluences, the input's peak
// power, no output pulse in time, and the damage ratio from the peak on
// the axis carried over to the pulse's width.
TEST(ShapedAmplification, GaussianBeamWithDamageFluence) {
  const AmplifierPulse pulse{0.2, 2, 0.9};
  const ShapedPulse shaped{pulse, {PulseShape::kSech2, 8}, {BeamProfile::kGaussian, 0.25}, DamageThreshold{15, 2.0}};
  const ShapedAmplification r = AmplifyShapedPulse(Rod(), shaped);
  const GaussianBeamResult beam = AmplifyGaussianBeam(Rod(), pulse, 0.25);
  EXPECT_EQ(r.run.output_energy, beam.run.output_energy);
  EXPECT_EQ(r.clipped_energy, beam.clipped_energy);
  EXPECT_EQ(r.peak_fluence, beam.peak_fluence);
  EXPECT_EQ(r.input_peak_power, InputPeakPower(0.2, {PulseShape::kSech2, 8}));
  EXPECT_FALSE(r.output_peak_power);
  EXPECT_FALSE(r.peak_shift_ns);
  EXPECT_FALSE(r.output_width_ns);
  ASSERT_TRUE(r.damage_ratio);
  EXPECT_NEAR(*r.damage_ratio, beam.peak_fluence / 15 * 0.5, 1e-15);  // √(2/8) = 1/2
  EXPECT_EQ(MessageOf([&] {
              AmplifyShapedPulse(Rod(), {pulse, {}, {BeamProfile::kGaussian, 0}, std::nullopt});
            }),
            "the beam radius must be a positive number of cm");
}

}  // namespace
}  // namespace raylith

#include "raylith/physics/gaussian_beam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace raylith {
namespace {

// Es = 2 J/cm^2 (γ = 1), a rod of radius 0.3 cm by the window's area.
StoredRod RodWithGain(double g) {
  const double area = 3.1415926 * 0.3 * 0.3;
  return {area, g * 2 * area, 2, 1e-19, 0, g};
}

TEST(GaussianBeam, NamesAndBadRadii) {
  EXPECT_EQ(BeamProfileNamed("flat"), BeamProfile::kFlat);
  EXPECT_EQ(BeamProfileNamed("gaussian"), BeamProfile::kGaussian);
  try {
    BeamProfileNamed("tophat");
    ADD_FAILURE() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "unknown beam \"tophat\": the beams are flat and gaussian");
  }
  for (const double w : {0.0, -0.1, std::nan(""), HUGE_VAL}) {
    SCOPED_TRACE(w);
    try {
      AmplifyGaussianBeam(RodWithGain(1), {0.1, 1, 1}, w);
      ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), "the beam radius must be a positive number of cm");
    }
  }
}

// A weak beam far inside the rod: every radius sees the small-signal gain,
// nothing is clipped, and the energy gain is G per pass, T between them.
TEST(GaussianBeam, WeakNarrowBeamGainsG) {
  const double g = 1.7;
  const GaussianBeamResult r = AmplifyGaussianBeam(RodWithGain(g), {1e-18, 3, 0.9}, 0.3 / 20);
  const double gain = std::exp(3 * g) * 0.9 * 0.9;
  ASSERT_TRUE(r.run.energy_gain);
  EXPECT_NEAR(*r.run.energy_gain, gain, gain * 1e-11);
  EXPECT_EQ(r.clipped_energy, 0.0);  // e^(−800)
  // On the axis too, and 2E / πw² going in.
  EXPECT_NEAR(r.input_peak_fluence, 2e-18 / (std::numbers::pi * 0.015 * 0.015), 1e-30);
  EXPECT_NEAR(r.peak_fluence / r.input_peak_fluence, gain, gain * 1e-11);
}

// A beam as wide as the typed radius 0.3 loses e^-2 of its energy, but
// the rod is the disc of the window's area 3.1415926 * 0.09, of radius²
// 0.09 * 3.1415926 / π; what enters, what the rod gives and what the
// transmission takes out balance the output.
TEST(GaussianBeam, ClippedEnergyAndTheBalance) {
  const StoredRod rod = RodWithGain(2.5);
  const GaussianBeamResult r = AmplifyGaussianBeam(rod, {0.8, 4, 0.85}, 0.3);
  EXPECT_NEAR(r.clipped_energy, 0.8 * std::exp(-2 * 3.1415926 / std::numbers::pi), 1e-15);
  const double balance = r.run.input_energy - r.clipped_energy + r.run.extracted_energy - r.run.lost_energy;
  EXPECT_NEAR(balance, r.run.output_energy, 1e-14 * r.run.output_energy);
  ASSERT_EQ(r.pass_peak_fluence.size(), 4u);
  EXPECT_EQ(r.peak_fluence, *std::max_element(r.pass_peak_fluence.begin(), r.pass_peak_fluence.end()));
  // The mean gain left follows from the extraction.
  EXPECT_NEAR(r.run.gain_exponent_left, 2.5 - r.run.extracted_energy / (rod.rod_area * 2), 1e-14);
}

// Deep in saturation every radius gives up nearly all it stores, and the
// beam meets the rod's stored energy and no more: a rod whose radius came
// from the window's 3.1415926 while the beam's rings use π would give
// 1.7e-8 more than it stores. The quadrature's own 1e-17 is allowed.
TEST(GaussianBeam, NeverExtractsMoreThanTheRodStores) {
  for (const double g : {8.0, 24.0, 60.0}) {
    SCOPED_TRACE(g);
    const StoredRod rod = RodWithGain(g);
    const GaussianBeamResult r = AmplifyGaussianBeam(rod, {50, 3, 1}, 0.24);
    ASSERT_TRUE(r.run.extraction_efficiency);
    EXPECT_LE(*r.run.extraction_efficiency, 1 + 1e-15);
    EXPECT_GT(*r.run.extraction_efficiency, 0.99);
    EXPECT_GE(r.run.stored_energy_left, -1e-15 * rod.stored_energy);
    EXPECT_LE(r.run.extracted_energy, rod.stored_energy * (1 + 1e-15));
  }
}

}  // namespace
}  // namespace raylith

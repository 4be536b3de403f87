// The Gaussian beam against its MPFR twin over a seeded table of gains
// (absorbing rods to e^8 a pass), peak fluences from far below Fsat to 20
// times it, clipping from a beam wider than the rod to one far inside it,
// one to four passes: the energies within 1e-15 relative and within the
// quadrature's own error estimate (or 4 units in the last place, where the
// estimate is below the rounding), the closed forms within 4 units.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>
#include <string>

#include "gaussian_beam_reference.h"
#include "raylith/physics/gaussian_beam.h"
#include "ulp_distance.h"

namespace raylith {
namespace {

using reference::GaussianBeamCase;
using testing::UlpDistance;

std::string Describe(const GaussianBeamCase& c) {
  std::ostringstream s;
  s << std::hexfloat << "area " << c.rod_area << ", Es " << c.saturation_fluence << ", sigma_abs/sigma_las "
    << c.sigma_abs / c.sigma_las << ", g0 " << c.gain_exponent << ", Ein " << c.input_energy << ", passes " << c.passes
    << ", T " << c.transmission << ", w " << c.beam_radius;
  return s.str();
}

bool SameAsReference(const GaussianBeamCase& c) {
  SCOPED_TRACE(Describe(c));
  const StoredRod rod{c.rod_area,           c.gain_exponent * c.saturation_fluence * c.rod_area,
                      c.saturation_fluence, c.sigma_las,
                      c.sigma_abs,          c.gain_exponent};
  const GaussianBeamResult got = AmplifyGaussianBeam(rod, {c.input_energy, c.passes, c.transmission}, c.beam_radius);
  const reference::ExactGaussianBeam exact = reference::ExactGaussianBeamRun(c);
  const int before = ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
  EXPECT_LE(got.quadrature_error, 1e-15);
  // The largest energy of the run: extraction and loss are held to it,
  // as a small difference of large ones can only be.
  const double scale = std::max({std::abs(exact.output_energy), c.input_energy});
  auto integral = [&](const char* name, double g, double e) {
    const double error = std::abs(g - e);
    EXPECT_LE(error, 1e-15 * scale) << name << ": got " << g << ", exact " << e;
    EXPECT_TRUE(error <= got.quadrature_error * scale || UlpDistance(g, e) <= 4)
        << name << ": error " << error / scale << " beyond the estimate " << got.quadrature_error;
  };
  integral("output energy", got.run.output_energy, exact.output_energy);
  integral("extracted energy", got.run.extracted_energy, exact.extracted_energy);
  integral("lost energy", got.run.lost_energy, exact.lost_energy);
  EXPECT_LE(UlpDistance(got.clipped_energy, exact.clipped_energy), 4u);
  EXPECT_LE(UlpDistance(got.input_peak_fluence, exact.input_peak_fluence), 4u);
  EXPECT_NEAR(got.pass_peak_fluence.back(), exact.last_peak_fluence, 1e-13 * exact.last_peak_fluence);
  return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count() == before;
}

TEST(GaussianBeamAgainstReference, SeededGainsFluencesAndClipping) {
  std::mt19937_64 rng(0x5eed'bea3'0001ULL);
  auto log_uniform = [&](double lo, double hi) {
    return std::exp(std::uniform_real_distribution<double>(std::log(lo), std::log(hi))(rng));
  };
  auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int i = 0; i < 24; ++i) {
    GaussianBeamCase c{};
    c.rod_area = log_uniform(0.05, 5);
    c.saturation_fluence = log_uniform(0.2, 10);
    c.sigma_las = 1e-19;
    c.sigma_abs = uniform(0, 2) == 0 ? 0.0 : 1e-19 * log_uniform(1e-2, 1);
    c.gain_exponent = uniform(0, 5) == 0 ? -log_uniform(1e-2, 1) : log_uniform(1e-6, 8);
    c.passes = uniform(1, 4);
    c.transmission = c.passes == 1 ? 1.0 : log_uniform(0.5, 1);
    const double rod_radius = std::sqrt(c.rod_area / 3.141592653589793);
    c.beam_radius = rod_radius * log_uniform(0.25, 2);  // clipped from e^-32 to e^-0.5 of the energy
    const double fsat = c.saturation_fluence / (1 + c.sigma_abs / c.sigma_las);
    c.input_energy = log_uniform(1e-6, 20) * fsat * 3.141592653589793 * c.beam_radius * c.beam_radius / 2;
    if (!SameAsReference(c)) return;
  }
}

}  // namespace
}  // namespace raylith

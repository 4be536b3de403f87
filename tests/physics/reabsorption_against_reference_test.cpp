// γ, the amplifier's Fsat, the extractable energy and the bleaching term
// against their MPFR twins, over seeded constants from Nd:YAG's to beyond
// any real medium's: each the very value of its operations done at 64 bits
// in the order written, and within one unit in the last place of the exact
// value once rounded to binary64.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "raylith/physics/absorbed_pump.h"
#include "raylith/physics/reabsorption.h"
#include "reabsorption_reference.h"

namespace raylith {
namespace {

using reference::ReabsorbingMedium;
using reference::TwinValue;

class ConstantSampler {
 public:
  explicit ConstantSampler(std::uint64_t seed) : rng_(seed) {}
  double LogUniform(double lo, double hi) {
    return std::exp(std::uniform_real_distribution<double>(std::log(lo), std::log(hi))(rng_));
  }
  // sigma_abs from a thousandth of sigma_las to a hundred times it, now and
  // then 0 or exactly sigma_las (the built-in kinds).
  ReabsorbingMedium Medium() {
    const double sigma_las = LogUniform(1e-23, 1e-12);
    switch (std::uniform_int_distribution<int>(0, 9)(rng_)) {
      case 0: return {sigma_las, 0.0};
      case 1: return {sigma_las, sigma_las};
      default: return {sigma_las, sigma_las * LogUniform(1e-3, 1e2)};
    }
  }

 private:
  std::mt19937_64 rng_;
};

double UlpsApart(double a, double b) { return std::abs(a - b) / (std::nextafter(b, INFINITY) - b); }

void ExpectTwin(const Extended& got, const TwinValue& twin, const char* what, const ReabsorbingMedium& m) {
  EXPECT_EQ(got.Value(), twin.in_64_bit_steps)
      << what << " for sigma_las " << std::hexfloat << m.sigma_las << ", sigma_abs " << m.sigma_abs;
  EXPECT_LE(UlpsApart(got.ToDouble(), twin.exact), 1.0) << what;
}

TEST(ReabsorptionAgainstReference, GammaFsatAndExtractableEnergy) {
  ConstantSampler sampler(0x5eed'ab50'0001ULL);
  for (int i = 0; i < 5000 && !::testing::Test::HasFailure(); ++i) {
    const ReabsorbingMedium m = sampler.Medium();
    const double es = sampler.LogUniform(1e-3, 1e3);
    const double stored = sampler.LogUniform(1e-6, 1e4);
    const Extended gamma = InversionLossPerEmission(m.sigma_las, m.sigma_abs);
    ExpectTwin(gamma, reference::Gamma(m), "gamma", m);
    ExpectTwin(AmplifierSaturationFluence(es, gamma), reference::AmplifierFsat(es, m), "Fsat", m);
    ExpectTwin(ExtractableEnergy(stored, gamma), reference::Extractable(stored, m), "extractable energy", m);
  }
}

TEST(ReabsorptionAgainstReference, BleachingTerm) {
  ConstantSampler sampler(0x5eed'ab50'0002ULL);
  for (int i = 0; i < 5000 && !::testing::Test::HasFailure(); ++i) {
    const ReabsorbingMedium m = sampler.Medium();
    ActiveMediumValues medium;
    medium.sigma_las = m.sigma_las;
    medium.sigma_abs = m.sigma_abs;
    medium.ion_density = sampler.LogUniform(1e17, 1e23);
    medium.hv_las = sampler.LogUniform(1e-20, 1e-18);
    medium.level_count = 3;
    const double area = sampler.LogUniform(1e-4, 1e2);
    const double length = sampler.LogUniform(1e-2, 1e2);
    ExpectTwin(BleachingEnergy(medium, area, length),
               reference::Bleaching(area, length, medium.ion_density, medium.hv_las, m), "bleaching term", m);
  }
}

}  // namespace
}  // namespace raylith

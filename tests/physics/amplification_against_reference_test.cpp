// The pulse amplifier against its MPFR twin on seeded samples over the whole
// range: gain exponents from −50 (an absorbing rod) to 10^7, x = Fin/Fsat
// from 1e-12 to 1e4, both built-in media kinds and quasi-three-level media
// with γ from 1 to 11, 1 to 10 passes, transmissions from 0.01 to 1. One
// pass: every result within 2 units in the last place of the exact value;
// up to ten, within 1e-13 relative. A mismatch prints the case so that it
// can become a fixed one.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "amplification_reference.h"
#include "raylith/physics/pulse_amplification.h"

namespace raylith {
namespace {

using reference::AmplifierCase;
using reference::ExactResults;

class Sampler {
 public:
  explicit Sampler(std::uint64_t seed) : rng_(seed) {}

  double LogUniform(double lo, double hi) {
    return std::exp(std::uniform_real_distribution<double>(std::log(lo), std::log(hi))(rng_));
  }
  int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool OneIn(int n) { return Uniform(1, n) == 1; }

  // The stored energy follows from g0 as the window relates them; the input
  // energy from x. Both rounded to binary64 here, like any typed value.
  AmplifierCase Case(int passes) {
    AmplifierCase c{};
    c.level_count = OneIn(4) ? 3 : 4;
    c.saturation_fluence = LogUniform(1e-3, 1e2);
    c.rod_area = LogUniform(1e-3, 1e3);
    c.gain_exponent = GainExponent();
    c.stored_energy = c.gain_exponent * c.saturation_fluence * c.rod_area;
    const double fsat = c.saturation_fluence / (c.level_count == 3 ? 2 : 1);
    c.input_energy = LogUniform(1e-12, 1e4) * fsat * c.rod_area;
    c.passes = passes;
    c.transmission = OneIn(5) ? 1.0 : LogUniform(0.01, 1);
    return c;
  }

  // A quasi-three-level medium: sigma_abs from nothing to ten times
  // sigma_las (γ from 1 to 11), the pulse in units of its own Fsat.
  AmplifierCase QuasiThreeLevelCase(int passes) {
    AmplifierCase c = Case(passes);
    c.level_count = 3;
    c.sigma_las = LogUniform(1e-22, 1e-16);
    c.sigma_abs = OneIn(10) ? 0.0 : c.sigma_las * LogUniform(1e-4, 10);
    const double gamma = 1 + *c.sigma_abs / c.sigma_las;
    c.input_energy = LogUniform(1e-12, 1e4) * (c.saturation_fluence / gamma) * c.rod_area;
    return c;
  }

 private:
  // Mostly amplifying rods over the whole range, with tiny gains and
  // absorbing rods well represented.
  double GainExponent() {
    switch (Uniform(0, 5)) {
      case 0: return -LogUniform(1e-12, 50);
      case 1: return LogUniform(1e-15, 1e-3);
      default: return LogUniform(1e-3, 1e7);
    }
  }
  std::mt19937_64 rng_;
};

// Distance in units in the last place: the count of binary64 values between
// the two, across zero too.
std::uint64_t UlpDistance(double a, double b) {
  auto ordered = [](double v) {
    const auto bits = std::bit_cast<std::int64_t>(v);
    return bits < 0 ? -(bits & INT64_MAX) : bits;
  };
  const std::int64_t d = ordered(a) - ordered(b);
  return static_cast<std::uint64_t>(d < 0 ? -d : d);
}

// The closeness a result must keep to the exact value.
struct Bound {
  std::uint64_t ulps;
  double relative;  // 0: the ulp bound alone
};

bool Close(double got, double exact, Bound bound) {
  if (UlpDistance(got, exact) <= bound.ulps) return true;
  return bound.relative > 0 && std::abs(got - exact) <= bound.relative * std::abs(exact);
}

std::string Describe(const AmplifierCase& c) {
  std::ostringstream s;
  s << std::hexfloat << "area " << c.rod_area << ", stored " << c.stored_energy << ", Es " << c.saturation_fluence
    << ", levels " << c.level_count << ", sigma_las " << c.sigma_las << ", sigma_abs "
    << (c.sigma_abs ? *c.sigma_abs : -1.0) << ", g0 " << c.gain_exponent << ", Ein " << c.input_energy << ", passes "
    << c.passes << ", T " << c.transmission;
  return s.str();
}

// Every field of one row; false at the first difference, so a broken build
// does not print thousands of lines.
bool SameWithin(const AmplificationResult& got, const ExactResults& exact, Bound bound, const std::string& where) {
  bool same = true;
  auto check = [&](const char* name, double g, double e) {
    if (Close(g, e, bound)) return;
    ADD_FAILURE() << name << ": got " << std::hexfloat << g << ", exact " << e << " (" << std::dec << UlpDistance(g, e)
                  << " ulp) for " << where;
    same = false;
  };
  auto check_optional = [&](const char* name, std::optional<double> g, std::optional<double> e) {
    if (g.has_value() != e.has_value()) {
      ADD_FAILURE() << name << (g ? " present" : " empty") << ", exact " << (e ? "present" : "empty") << " for "
                    << where;
      same = false;
    } else if (g) {
      check(name, *g, *e);
    }
  };
  check("saturation fluence", got.saturation_fluence, exact.saturation_fluence);
  check("input energy", got.input_energy, exact.input_energy);
  check("output energy", got.output_energy, exact.output_energy);
  check_optional("energy gain", got.energy_gain, exact.energy_gain);
  check("extracted energy", got.extracted_energy, exact.extracted_energy);
  check("lost energy", got.lost_energy, exact.lost_energy);
  check_optional("extraction efficiency", got.extraction_efficiency, exact.extraction_efficiency);
  check("stored energy left", got.stored_energy_left, exact.stored_energy_left);
  check("gain exponent left", got.gain_exponent_left, exact.gain_exponent_left);
  check("input fluence", got.input_fluence, exact.input_fluence);
  check("output fluence", got.output_fluence, exact.output_fluence);
  check("gamma", got.inversion_loss_per_emission, exact.inversion_loss_per_emission);
  return same;
}

// The medium's cross-sections as the program loads them: a case without
// sigma_abs stands for a built-in kind, whose default gives γ = 1 or 2 from
// any sigma_las.
StoredRod RodOf(const AmplifierCase& c) {
  const double sigma_las = c.sigma_abs ? c.sigma_las : 1e-19;
  const double sigma_abs = c.sigma_abs.value_or(DefaultAbsorptionCrossSection(sigma_las, c.level_count));
  return {c.rod_area, c.stored_energy, c.saturation_fluence, sigma_las, sigma_abs, c.gain_exponent};
}

bool SameAsReference(const AmplifierCase& c, Bound bound) {
  const StoredRod rod = RodOf(c);
  const AmplifierPulse pulse{c.input_energy, c.passes, c.transmission};
  const reference::ExactRun exact = reference::ExactAmplification(c);
  const std::string where = Describe(c);
  if (!SameWithin(AmplifyPulse(rod, pulse), exact.whole_run, bound, "the whole run of " + where)) return false;
  const std::vector<AmplificationResult> passes = AmplifyPassByPass(rod, pulse);
  EXPECT_EQ(passes.size(), exact.passes.size());
  for (std::size_t k = 0; k < passes.size() && k < exact.passes.size(); ++k)
    if (!SameWithin(passes[k], exact.passes[k], bound, "pass " + std::to_string(k + 1) + " of " + where)) return false;
  return true;
}

constexpr Bound kOnePass{2, 0};
// Past one pass the relative bound; values that are subnormal binary64
// numbers can only be held to their units.
constexpr Bound kSeveralPasses{2, 1e-13};

TEST(AmplificationAgainstReference, OnePassWithinTwoUlp) {
  Sampler sampler(0x5eed'a3b1'0001ULL);
  for (int i = 0; i < 3000; ++i)
    if (!SameAsReference(sampler.Case(1), kOnePass)) return;
}

TEST(AmplificationAgainstReference, UpToTenPassesWithin1e13Relative) {
  Sampler sampler(0x5eed'a3b1'0010ULL);
  for (int i = 0; i < 1500; ++i)
    if (!SameAsReference(sampler.Case(sampler.Uniform(1, 10)), kSeveralPasses)) return;
}

TEST(AmplificationAgainstReference, QuasiThreeLevelMediaOnePassWithinTwoUlp) {
  Sampler sampler(0x5eed'a3b1'0003ULL);
  for (int i = 0; i < 1500; ++i)
    if (!SameAsReference(sampler.QuasiThreeLevelCase(1), kOnePass)) return;
}

TEST(AmplificationAgainstReference, QuasiThreeLevelMediaUpToTenPasses) {
  Sampler sampler(0x5eed'a3b1'0013ULL);
  for (int i = 0; i < 500; ++i)
    if (!SameAsReference(sampler.QuasiThreeLevelCase(sampler.Uniform(1, 10)), kSeveralPasses)) return;
}

// The corners of the range, where the closed forms change branch.
TEST(AmplificationAgainstReference, CornersOfTheRange) {
  const double gains[] = {-50, -1, -1e-12, 0, 1e-15, 1e-10, 0.5, 30, 1e4, 1.1e4, 1e5, 1e7};
  const double xs[] = {1e-12, 1e-6, 0.5, 0.693, 0.694, 1, 40, 745, 1e4};
  for (const int passes : {1, 4, 10})
    for (const double g : gains)
      for (const double x : xs) {
        const AmplifierCase c{2, 2 * 0.25 * g, 0.25, 4, g, 2 * 0.25 * x, passes, passes == 1 ? 1.0 : 0.5};
        if (!SameAsReference(c, passes == 1 ? kOnePass : kSeveralPasses)) return;
      }
}

// Where the energy went: what came in and what the medium gave, less what
// the transmission took out between passes, is what comes out. The losses
// are each the exact value within a few ulp, and the balance, summed in
// extended precision from the rounded results, holds within a few ulp of
// its largest term, from one pass to many and from nearly no loss to most.
TEST(AmplificationAgainstReference, InputPlusExtractedLessLostIsOutput) {
  const struct {
    std::int32_t passes;
    double transmission;
    double gain_exponent;
  } cases[] = {
      {1, 0.5, 3},   {2, 1, 3},      {2, 0.9, 3},      {3, 0.5, 0.5},  {4, 0.999999, 20},
      {5, 0.01, 40}, {10, 0.7, 1e4}, {10, 0.95, -0.5}, {7, 0.3, 1e-9}, {25, 0.8, 8},
  };
  for (const auto& k : cases) {
    for (const std::int32_t levels : {3, 4}) {
      const AmplifierCase c{0.5, 0.5 * 2 * k.gain_exponent, 2, levels, k.gain_exponent, 0.1, k.passes, k.transmission};
      SCOPED_TRACE(Describe(c));
      const StoredRod rod = RodOf(c);
      const AmplificationResult r = AmplifyPulse(rod, {c.input_energy, c.passes, c.transmission});
      const ExactResults exact = reference::ExactAmplification(c).whole_run;
      EXPECT_LE(UlpDistance(r.lost_energy, exact.lost_energy), 4u)
          << std::hexfloat << r.lost_energy << " against " << exact.lost_energy;
      if (k.passes == 1 || k.transmission == 1) {
        EXPECT_EQ(r.lost_energy, 0.0);
      }
      const long double in = r.input_energy, gained = r.extracted_energy, lost = r.lost_energy, out = r.output_energy;
      const long double largest = std::max({std::abs(in), std::abs(gained), std::abs(lost), std::abs(out)});
      const long double ulp = std::nextafter(static_cast<double>(largest), HUGE_VAL) - static_cast<double>(largest);
      EXPECT_LE(std::abs(in + gained - lost - out), 4 * ulp)
          << "in " << r.input_energy << ", extracted " << r.extracted_energy << ", lost " << r.lost_energy << ", out "
          << r.output_energy;
    }
  }
}

}  // namespace
}  // namespace raylith

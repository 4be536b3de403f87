// The Q-switched laser's closed forms against their MPFR twin on seeded
// tables of the threshold ratio r and of z = 2 g0 / L, each from within
// 1e-9 of 1 up to 1e6, at couplers given and at the optimum: every value
// within 2 units in the last place of the exact one. A mismatch prints the
// case so that it can become a fixed one.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "q_switch_reference.h"
#include "raylith/physics/q_switched_laser.h"

namespace raylith {
namespace {

using reference::ExactQSwitch;
using reference::QSwitchCase;

std::uint64_t UlpDistance(double a, double b) {
  auto ordered = [](double v) {
    const auto bits = std::bit_cast<std::int64_t>(v);
    return bits < 0 ? -(bits & INT64_MAX) : bits;
  };
  const std::int64_t d = ordered(a) - ordered(b);
  return static_cast<std::uint64_t>(d < 0 ? -d : d);
}

constexpr std::uint64_t kMostUlps = 2;

class Sampler {
 public:
  explicit Sampler(std::uint64_t seed) : rng_(seed) {}
  double LogUniform(double lo, double hi) {
    return std::exp(std::uniform_real_distribution<double>(std::log(lo), std::log(hi))(rng_));
  }
  bool OneIn(int n) { return std::uniform_int_distribution<int>(1, n)(rng_) == 1; }

  // The rod and the loss at random; g0 from z, R from r (both rounded to
  // binary64, as typed values are, so r and z land next to their targets).
  QSwitchCase Case(double z_minus_one, std::optional<double> r_minus_one) {
    QSwitchCase c{};
    c.rod_area = LogUniform(1e-3, 1e2);
    c.stored_energy = LogUniform(1e-4, 1e3);
    c.saturation_fluence = LogUniform(1e-2, 1e2);
    c.sigma_las = LogUniform(1e-21, 1e-17);
    c.sigma_abs = OneIn(3) ? c.sigma_las * LogUniform(1e-3, 2) : 0.0;
    c.loss = OneIn(4) ? LogUniform(1e-9, 1e-3) : LogUniform(1e-3, 0.9);
    c.optical_length = LogUniform(0.5, 500);
    const double loss = -std::log1p(-c.loss);
    c.gain_exponent = (1 + z_minus_one) * loss / 2;
    if (r_minus_one) {
      // δc = 2 g0 / r − L, kept where R is a binary64 number in (0, 1).
      const double delta = (2 * c.gain_exponent - (1 + *r_minus_one) * loss) / (1 + *r_minus_one);
      c.reflectivity = std::clamp(std::exp(-delta), 1e-300, std::nextafter(1.0, 0.0));
    }
    return c;
  }

  double Excess() {
    if (OneIn(4)) return LogUniform(1e-9, 1e-6);
    return LogUniform(1e-9, 1e6);
  }

 private:
  std::mt19937_64 rng_;
};

std::string Describe(const QSwitchCase& c) {
  std::ostringstream s;
  s << std::hexfloat << "area " << c.rod_area << ", stored " << c.stored_energy << ", Es " << c.saturation_fluence
    << ", sigma_las " << c.sigma_las << ", sigma_abs " << c.sigma_abs << ", g0 " << c.gain_exponent << ", loss "
    << c.loss << ", R " << (c.reflectivity ? *c.reflectivity : -1.0) << ", l' " << c.optical_length;
  return s.str();
}

bool SameAsReference(const QSwitchCase& c) {
  const StoredRod rod{c.rod_area, c.stored_energy, c.saturation_fluence, c.sigma_las, c.sigma_abs, c.gain_exponent};
  const QSwitchedPulse got = ComputeQSwitchedPulse(rod, {c.loss, c.reflectivity, c.optical_length});
  const ExactQSwitch exact = reference::ExactQSwitchedPulse(c);
  const std::string where = Describe(c);
  bool same = true;
  auto check = [&](const char* name, double g, double e) {
    if (UlpDistance(g, e) <= kMostUlps) return;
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
  check("L", got.dissipative_loss, exact.dissipative_loss);
  check("reflectivity", got.reflectivity, exact.reflectivity);
  check("coupling loss", got.coupling_loss, exact.coupling_loss);
  check("round-trip time", got.round_trip_time_ns, exact.round_trip_time_ns);
  check("photon lifetime", got.photon_lifetime_ns, exact.photon_lifetime_ns);
  check("threshold ratio", got.threshold_ratio, exact.threshold_ratio);
  if (got.above_threshold != exact.above_threshold) {
    ADD_FAILURE() << "above threshold " << got.above_threshold << " for " << where;
    return false;
  }
  check("energy utilisation", got.energy_utilisation, exact.energy_utilisation);
  check("output energy", got.output_energy, exact.output_energy);
  check("extraction efficiency", got.extraction_efficiency, exact.extraction_efficiency);
  check("peak power", got.peak_power, exact.peak_power);
  check_optional("pulse width", got.pulse_width_ns, exact.pulse_width_ns);
  check("output fluence", got.output_fluence, exact.output_fluence);
  check("z", got.z, exact.z);
  check_optional("optimum reflectivity", got.optimum_reflectivity, exact.optimum_reflectivity);
  check_optional("optimum output energy", got.optimum_output_energy, exact.optimum_output_energy);
  check_optional("optimum efficiency", got.optimum_extraction_efficiency, exact.optimum_extraction_efficiency);
  check_optional("optimum peak power", got.optimum_peak_power, exact.optimum_peak_power);
  check_optional("optimum pulse width", got.optimum_pulse_width_ns, exact.optimum_pulse_width_ns);
  return same;
}

// Couplers given: r − 1 a share of z − 1, so that r < z.
TEST(QSwitchAgainstReference, GivenCouplersWithinTwoUlp) {
  Sampler sampler(0x5eed'9517'0001ULL);
  for (int i = 0; i < 1500; ++i) {
    const double z_minus_one = sampler.Excess();
    const double r_minus_one = std::max(1e-9, z_minus_one * sampler.LogUniform(1e-15, 0.9));
    if (!SameAsReference(sampler.Case(z_minus_one, r_minus_one))) return;
  }
}

TEST(QSwitchAgainstReference, OptimumCouplerWithinTwoUlp) {
  Sampler sampler(0x5eed'9517'0002ULL);
  for (int i = 0; i < 1000; ++i)
    if (!SameAsReference(sampler.Case(sampler.Excess(), std::nullopt))) return;
}

// The corners: r and z at 1 + 1e-9, at the branch changes of the root
// (r − 1 = 1/2, r = 64) and at 1e6.
TEST(QSwitchAgainstReference, CornersOfTheRange) {
  Sampler sampler(0x5eed'9517'0003ULL);
  const double excesses[] = {1e-9, 2e-9, 1e-7, 1e-4, 0.25, 0.4999, 0.5001, 1, 62.9, 63.1, 1e3, 999999};
  for (const double z : excesses) {
    if (!SameAsReference(sampler.Case(z, std::nullopt))) return;
    for (const double r : excesses)
      if (r < z && !SameAsReference(sampler.Case(z, r))) return;
  }
}

}  // namespace
}  // namespace raylith

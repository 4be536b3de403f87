// The pulse in time against its MPFR twin: the input's and the output's peak
// power, the peak's shift and the output's width, each within 4 units in
// the last place of the exact value, over a seeded table of shapes, gains
// (absorbing rods to e^8 a pass), pulse fluences from far below Fsat to
// five times it, one to four passes and transmissions below 1.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>

#include "pulse_in_time_reference.h"
#include "raylith/physics/pulse_shape.h"
#include "ulp_distance.h"

namespace raylith {
namespace {

using reference::PulseInTimeCase;
using reference::TimeShape;
using testing::UlpDistance;

constexpr std::uint64_t kMostUlps = 4;

PulseShape ShapeOf(TimeShape shape) {
  switch (shape) {
    case TimeShape::kGaussian: return PulseShape::kGaussian;
    case TimeShape::kSech2: return PulseShape::kSech2;
    case TimeShape::kSquare: return PulseShape::kSquare;
  }
  return PulseShape::kFlat;
}

StoredRod RodOf(const PulseInTimeCase& c) {
  return {c.rod_area,           c.gain_exponent * c.saturation_fluence * c.rod_area,
          c.saturation_fluence, c.sigma_las,
          c.sigma_abs,          c.gain_exponent};
}

std::string Describe(const PulseInTimeCase& c) {
  std::ostringstream s;
  s << std::hexfloat << "shape " << static_cast<int>(c.shape) << ", width " << c.width_ns << ", area " << c.rod_area
    << ", Es " << c.saturation_fluence << ", sigma_las " << c.sigma_las << ", sigma_abs " << c.sigma_abs << ", g0 "
    << c.gain_exponent << ", Ein " << c.input_energy << ", passes " << c.passes << ", T " << c.transmission;
  return s.str();
}

bool SameAsReference(const PulseInTimeCase& c) {
  SCOPED_TRACE(Describe(c));
  const PulseInTimeResult got =
      AmplifyPulseInTime(RodOf(c), {c.input_energy, c.passes, c.transmission}, {ShapeOf(c.shape), c.width_ns});
  const reference::ExactPulseInTime exact = reference::ExactPulseThroughPasses(c);
  bool same = true;
  auto check = [&](const char* name, double g, double e) {
    if (UlpDistance(g, e) <= kMostUlps) return;
    ADD_FAILURE() << name << ": got " << std::hexfloat << g << ", exact " << e << " (" << std::dec << UlpDistance(g, e)
                  << " ulp)";
    same = false;
  };
  check("input peak power", got.input_peak_power, exact.input_peak_power);
  check("output peak power", got.output_peak_power, exact.output_peak_power);
  check("peak shift", got.peak_shift_ns, exact.peak_shift_ns);
  check("output width", got.output_width_ns, exact.output_width_ns);
  return same;
}

class Sampler {
 public:
  explicit Sampler(std::uint64_t seed) : rng_(seed) {}
  double LogUniform(double lo, double hi) {
    return std::exp(std::uniform_real_distribution<double>(std::log(lo), std::log(hi))(rng_));
  }
  int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  // The energy from x = F_in / Fsat, the whole pulse; γ from 1 to 3.
  PulseInTimeCase Case(TimeShape shape) {
    PulseInTimeCase c{};
    c.shape = shape;
    c.width_ns = LogUniform(1e-2, 1e2);
    c.rod_area = LogUniform(1e-2, 10);
    c.saturation_fluence = LogUniform(0.1, 20);
    c.sigma_las = 1e-19;
    c.sigma_abs = Uniform(0, 2) == 0 ? 0.0 : c.sigma_las * LogUniform(1e-3, 2);
    c.gain_exponent = Uniform(0, 5) == 0 ? -LogUniform(1e-3, 2) : LogUniform(1e-6, 8);
    c.passes = Uniform(1, 4);
    c.transmission = c.passes == 1 ? 1.0 : LogUniform(0.3, 1);
    const double fsat = c.saturation_fluence / (1 + c.sigma_abs / c.sigma_las);
    c.input_energy = LogUniform(1e-6, 5) * fsat * c.rod_area;
    return c;
  }

 private:
  std::mt19937_64 rng_;
};

TEST(PulseInTimeAgainstReference, SeededShapesGainsAndPassesWithinFourUlp) {
  Sampler sampler(0x5eed'7141'0001ULL);
  for (const TimeShape shape : {TimeShape::kGaussian, TimeShape::kSech2, TimeShape::kSquare})
    for (int i = 0; i < 16; ++i)
      if (!SameAsReference(sampler.Case(shape))) return;
}

// A pulse so weak that its peak moves by a millionth of its width or less:
// the shift is still held to its own last digits, not to the width's.
TEST(PulseInTimeAgainstReference, TinyShiftsKeepTheirRelativeAccuracy) {
  for (const TimeShape shape : {TimeShape::kGaussian, TimeShape::kSech2})
    for (const double x : {1e-12, 1e-7, 1e-3})
      for (const double g : {3.0, -1.0})
        if (!SameAsReference({shape, 2.5, 0.5, 1.5, 1e-19, 0, g, x * 1.5 * 0.5, 2, 0.9})) return;
}

// F_in = Fsat through G = 10: F_out = Fsat ln(1 + 10 (e − 1)) once the pulse
// has passed, and at the Gaussian's centre, where half of it has, F_out =
// Fsat ln(1 + 10 (√e − 1)). The gain exponent is ln 10 rounded to binary64,
// which moves F_out by less than a unit in its last place; the exact values
// here are MPFR's.
TEST(PulseInTimeAgainstReference, GaussianAtSaturationFluenceThroughTenfoldGain) {
  mpfr_t e, out;
  mpfr_inits2(256, e, out, static_cast<mpfr_ptr>(nullptr));
  auto fsat_ln_one_plus_ten_times = [&](long halves) {  // ln(1 + 10 (e^(1/halves) − 1))
    mpfr_set_ui(e, 1, MPFR_RNDN);
    mpfr_div_ui(e, e, static_cast<unsigned long>(halves), MPFR_RNDN);
    mpfr_expm1(e, e, MPFR_RNDN);
    mpfr_mul_ui(out, e, 10, MPFR_RNDN);
    mpfr_log1p(out, out, MPFR_RNDN);
    return mpfr_get_d(out, MPFR_RNDN);
  };
  const double whole = fsat_ln_one_plus_ten_times(1);
  const double half = fsat_ln_one_plus_ten_times(2);
  mpfr_clears(e, out, static_cast<mpfr_ptr>(nullptr));
  EXPECT_NEAR(whole, 2.9005, 1e-4);  // ln 18.18: the literal the formula gives by hand

  const double g = std::log(10.0);
  const StoredRod rod{1, g, 1, 1e-19, 0, g};  // area 1 cm^2, Fsat = Es = 1 J/cm^2
  const AmplifierPulse pulse{1, 1, 1};        // 1 J on 1 cm^2: F_in = Fsat
  const PulseInTime gaussian{PulseShape::kGaussian, 3};
  EXPECT_LE(UlpDistance(CumulativeOutputFluence(rod, pulse, gaussian, 1e3), whole), 2u);
  EXPECT_LE(UlpDistance(CumulativeOutputFluence(rod, pulse, gaussian, 0), half), 2u);
  // And the twin says the same at both times.
  const PulseInTimeCase c{TimeShape::kGaussian, 3, 1, 1, 1e-19, 0, g, 1, 1, 1};
  EXPECT_LE(UlpDistance(reference::ExactCumulativeOutputFluence(c, 1e3), whole), 2u);
  EXPECT_LE(UlpDistance(reference::ExactCumulativeOutputFluence(c, 0), half), 2u);
}

// The cumulative output fluence over the whole pulse is the flat-top
// amplifier's output fluence, whatever the shape: the shapes only share the
// energy out in time.
TEST(PulseInTimeAgainstReference, WholePulseFluenceIsTheFlatTopOutput) {
  const StoredRod rod{0.3, 2, 1.2, 1e-19, 5e-20, 3.5};
  const AmplifierPulse pulse{0.4, 3, 0.8};
  const double flat = AmplifyPulse(rod, pulse).output_fluence;
  for (const PulseShape shape : {PulseShape::kGaussian, PulseShape::kSech2, PulseShape::kSquare}) {
    SCOPED_TRACE(static_cast<int>(shape));
    EXPECT_LE(UlpDistance(CumulativeOutputFluence(rod, pulse, {shape, 0.7}, 1e3), flat), 2u);
  }
}

}  // namespace
}  // namespace raylith

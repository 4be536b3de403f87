#include "raylith/physics/pulse_shape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "ulp_distance.h"

namespace raylith {
namespace {

using testing::UlpDistance;

// Fsat = Es = 1.5 J/cm^2 (γ = 1) on 0.5 cm^2.
StoredRod RodWithGain(double g) { return {0.5, g * 1.5 * 0.5, 1.5, 1e-19, 0, g}; }

std::string MessageOf(auto&& call) {
  try {
    call();
  } catch (const std::invalid_argument& e) {
    return e.what();
  }
  return "(nothing thrown)";
}

TEST(PulseShape, NamesAndAnUnknownOne) {
  EXPECT_EQ(PulseShapeNamed("flat"), PulseShape::kFlat);
  EXPECT_EQ(PulseShapeNamed("gaussian"), PulseShape::kGaussian);
  EXPECT_EQ(PulseShapeNamed("sech2"), PulseShape::kSech2);
  EXPECT_EQ(PulseShapeNamed("square"), PulseShape::kSquare);
  EXPECT_EQ(MessageOf([] { PulseShapeNamed("lorentzian"); }),
            "unknown pulse shape \"lorentzian\": the shapes are flat, gaussian, sech2 and square");
  EXPECT_EQ(MessageOf([] { PulseShapeNamed("Gaussian"); }).substr(0, 19), "unknown pulse shape");
}

TEST(PulseShape, BadWidthsAndAFlatPulseAreRefused) {
  const StoredRod rod = RodWithGain(2);
  const AmplifierPulse pulse{0.1, 1, 1};
  for (const double width : {-1.0, 0.0, -0.0, std::nan(""), HUGE_VAL}) {
    SCOPED_TRACE(width);
    EXPECT_EQ(MessageOf([&] {
                AmplifyPulseInTime(rod, pulse, {PulseShape::kGaussian, width});
              }),
              "the pulse width must be a positive number of ns");
    EXPECT_EQ(MessageOf([&] {
                InputPeakPower(1, {PulseShape::kSech2, width});
              }),
              "the pulse width must be a positive number of ns");
  }
  EXPECT_EQ(MessageOf([&] {
              AmplifyPulseInTime(rod, pulse, {PulseShape::kFlat, 1});
            }),
            "a flat pulse has no shape in time");
  EXPECT_EQ(MessageOf([&] {
              PowerAgainstTime(rod, pulse, {PulseShape::kSquare, 1}, 1);
            }),
            "at least two points of the pulse in time");
  // The pulse's own checks are the flat amplifier's.
  EXPECT_EQ(MessageOf([&] { AmplifyPulseInTime(rod, {0.1, 0, 1}, {PulseShape::kGaussian, 1}); }), "at least one pass");
}

// The input's peak power, worked out by hand for E = 1 J in τ = 1 ns:
//   sech²: P = E sech²(t/T) / 2T peaks at E / 2T; sech² u = 1/2 where
//     cosh u = √2, u = ln(√2 + √(2 − 1)) = ln(1 + √2), so τ = 2T ln(1 + √2)
//     and the peak is E ln(1 + √2) / τ, ln 2.41421356237309504880... =
//     0.88137358701954302523...;
//   Gaussian: P = E e^(−t²/2σ²) / σ√(2π) with e^(−t²/2σ²) = 1/2 at
//     t = σ √(2 ln 2), so τ = 2σ √(2 ln 2) and the peak is
//     E · 2 √(ln 2 / π) / τ = 0.93943727869965133377... E / τ;
//   square: E / τ.
TEST(PulseShape, InputPeakPowerByHand) {
  EXPECT_LE(UlpDistance(InputPeakPower(1, {PulseShape::kSech2, 1}), 0.88137358701954302523e9), 1u);
  EXPECT_LE(UlpDistance(InputPeakPower(1, {PulseShape::kGaussian, 1}), 0.93943727869965133377e9), 1u);
  EXPECT_EQ(InputPeakPower(1, {PulseShape::kSquare, 1}), 1e9);
  // E / τ scales: 2 mJ in 4 ns.
  EXPECT_LE(UlpDistance(InputPeakPower(2e-3, {PulseShape::kSech2, 4}), 0.88137358701954302523e9 * 2e-3 / 4), 2u);
}

// No gain at all: every D = 1, so the output is the input. Its peak sits at
// the centre and its half-maximum points at ±τ/2: the roots found to the
// last bit, against values known without them.
TEST(PulseShape, NoGainLeavesThePulseAsItWas) {
  const StoredRod rod = RodWithGain(0);
  for (const PulseShape shape : {PulseShape::kGaussian, PulseShape::kSech2, PulseShape::kSquare}) {
    SCOPED_TRACE(static_cast<int>(shape));
    const PulseInTimeResult r = AmplifyPulseInTime(rod, {0.3, 2, 1}, {shape, 3.7});
    EXPECT_EQ(r.output_peak_power, r.input_peak_power);
    EXPECT_EQ(r.peak_shift_ns, 0.0);
    EXPECT_LE(UlpDistance(r.output_width_ns, 3.7), 2u) << r.output_width_ns;
  }
}

// A pulse far below Fsat sees the small-signal gain everywhere: its shape is
// kept and its peak power multiplied by G per pass and T between passes.
TEST(PulseShape, WeakPulseKeepsItsShapeAndGainsG) {
  const double g = 2.5;
  const StoredRod rod = RodWithGain(g);
  const AmplifierPulse pulse{1e-12, 3, 0.8};
  const double gain = std::exp(3 * g) * 0.8 * 0.8;
  for (const PulseShape shape : {PulseShape::kGaussian, PulseShape::kSech2, PulseShape::kSquare}) {
    SCOPED_TRACE(static_cast<int>(shape));
    const PulseInTimeResult r = AmplifyPulseInTime(rod, pulse, {shape, 2});
    EXPECT_NEAR(r.output_peak_power / r.input_peak_power, gain, gain * 1e-9);
    EXPECT_NEAR(r.output_width_ns, 2, 1e-9);
    if (shape == PulseShape::kSquare) {
      EXPECT_EQ(r.peak_shift_ns, -1.0);  // the leading edge: D falls, however little
    } else {
      EXPECT_LT(r.peak_shift_ns, 0);
      EXPECT_GT(r.peak_shift_ns, -1e-9);
    }
  }
}

// A pulse of no energy is the limit of the weak one: no power, the input's
// width and the peak where the weak pulse has it (the centre, or a square
// pulse's leading edge), not a search for the half maximum of nothing that
// ran out of range.
TEST(PulseShape, NoEnergyIsTheWeakPulsesLimit) {
  const StoredRod rod = RodWithGain(2.5);
  for (const std::int32_t passes : {1, 3}) {
    for (const PulseShape shape : {PulseShape::kGaussian, PulseShape::kSech2, PulseShape::kSquare}) {
      SCOPED_TRACE(::testing::Message() << passes << " passes, shape " << static_cast<int>(shape));
      const PulseInTime time{shape, 2};
      const PulseInTimeResult r = AmplifyPulseInTime(rod, {0, passes, 0.8}, time);
      EXPECT_EQ(r.input_peak_power, 0.0);
      EXPECT_EQ(r.output_peak_power, 0.0);
      EXPECT_EQ(r.output_width_ns, 2.0);
      EXPECT_EQ(r.peak_shift_ns, shape == PulseShape::kSquare ? -1.0 : 0.0);
      const std::vector<PowerPoint> points = PowerAgainstTime(rod, {0, passes, 0.8}, time, 11);
      ASSERT_EQ(points.size(), 11u);
      // 1.5 widths either side of the input's centre and of the output's
      // peak: a square pulse's peak at its leading edge, −1, reaches −4.
      EXPECT_EQ(points.front().time_ns, shape == PulseShape::kSquare ? -4.0 : -3.0);
      EXPECT_EQ(points.back().time_ns, 3.0);
      for (const PowerPoint& p : points) EXPECT_EQ(p.output_power, 0.0) << p.time_ns;
    }
  }
}

// Saturation takes more gain from the trailing part: the output comes
// earlier on an amplifying rod; an absorbing rod, bleached by the leading
// part, delays it.
TEST(PulseShape, SaturationAdvancesAndBleachingDelays) {
  const AmplifierPulse strong{2 * 1.5 * 0.5, 1, 1};  // F_in = 2 Fsat
  for (const PulseShape shape : {PulseShape::kGaussian, PulseShape::kSech2}) {
    SCOPED_TRACE(static_cast<int>(shape));
    const PulseInTimeResult gain = AmplifyPulseInTime(RodWithGain(3), strong, {shape, 1});
    EXPECT_LT(gain.peak_shift_ns, -0.1);
    const PulseInTimeResult loss = AmplifyPulseInTime(RodWithGain(-3), strong, {shape, 1});
    EXPECT_GT(loss.peak_shift_ns, 0.1);
  }
  EXPECT_EQ(AmplifyPulseInTime(RodWithGain(-3), strong, {PulseShape::kSquare, 1}).peak_shift_ns, 0.5);
}

// The rows for a plot: evenly spaced, holding both peaks, each output power
// the one whose highest value the result reports.
TEST(PulseShape, PowerAgainstTimeHoldsBothPulses) {
  const StoredRod rod = RodWithGain(4);
  const AmplifierPulse pulse{1.5 * 0.5, 2, 0.9};
  const PulseInTime sech2{PulseShape::kSech2, 5};
  const PulseInTimeResult r = AmplifyPulseInTime(rod, pulse, sech2);
  const std::vector<PowerPoint> points = PowerAgainstTime(rod, pulse, sech2, 401);
  ASSERT_EQ(points.size(), 401u);
  EXPECT_LE(points.front().time_ns, -7.5);
  EXPECT_GE(points.back().time_ns, 7.5);
  EXPECT_LE(points.front().time_ns, r.peak_shift_ns - 1.5 * r.output_width_ns);
  double highest_in = 0, highest_out = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i > 0) {
      EXPECT_GT(points[i].time_ns, points[i - 1].time_ns);
    }
    highest_in = std::max(highest_in, points[i].input_power);
    highest_out = std::max(highest_out, points[i].output_power);
    EXPECT_LE(points[i].output_power, r.output_peak_power);
  }
  EXPECT_NEAR(highest_in, r.input_peak_power, r.input_peak_power * 1e-3);
  EXPECT_NEAR(highest_out, r.output_peak_power, r.output_peak_power * 1e-3);
}

}  // namespace
}  // namespace raylith

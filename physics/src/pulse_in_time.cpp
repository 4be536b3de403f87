#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "frantz_nodvik.h"
#include "raylith/numeric/extended.h"
#include "raylith/physics/pulse_shape.h"
#include "raylith/physics/reabsorption.h"
#include "time_profile.h"

namespace raylith {

namespace {

constexpr long double kNanosecondsPerSecond = 1e9L;
// Grid steps over the window that must hold the output's peak; the peak
// then lies between the neighbours of the highest sample.
constexpr int kPeakGridSteps = 256;
// More than the bisection of any bracket of extended values needs.
constexpr int kMostBisections = 40000;

// A pass's gain as it meets the pulse: the exponent g the passes before
// left, from the whole run's fluences.
struct PassesInTime {
  std::vector<Extended> gain_exponents;
  Extended transmission;
  Extended first_input;  // x0 = E / rod_area / Fsat, the whole pulse
  Extended fsat;
  Extended energy;  // J
};

// At one time: the last pass's output in units of the input rate and its
// cumulative fluence, and d/dt ln P_out.
struct OutputAt {
  Extended power_factor;     // P_out / P_in = Π D_k · T^(N−1)
  Extended fluence;          // F_out(t) / Fsat of the last pass
  Extended log_power_slope;  // d/dt ln P_out, 1/ns
  Extended input_rate;       // s(t)
};

PassesInTime PassesOf(const StoredRod& rod, const AmplifierPulse& pulse) {
  // The checks and their messages are AmplifyPulse's own.
  static_cast<void>(AmplifyPulse(rod, pulse));
  PassesInTime passes;
  const Extended gamma = InversionLossPerEmission(rod.sigma_las, rod.sigma_abs);
  passes.fsat = AmplifierSaturationFluence(rod.saturation_fluence, gamma);
  passes.first_input = Extended(pulse.input_energy) / rod.rod_area / passes.fsat;
  passes.transmission = Extended(pulse.transmission);
  passes.energy = Extended(pulse.input_energy);
  Extended x = passes.first_input;
  Extended g(rod.gain_exponent);
  for (std::int32_t k = 0; k < pulse.passes; ++k) {
    passes.gain_exponents.push_back(g);
    const PassInSaturationUnits pass = AmplifyOnePass(x, g);
    x = passes.transmission * pass.output;
    g = pass.gain_left;
  }
  return passes;
}

void CheckShape(const PulseInTime& time) {
  if (time.shape == PulseShape::kFlat) throw std::invalid_argument("a flat pulse has no shape in time");
  if (!(std::isfinite(time.width_ns) && time.width_ns > 0))
    throw std::invalid_argument("the pulse width must be a positive number of ns");
}

// Pass by pass: D = dF_out/dF_in = 1 / (1 − (1 − 1/G) e^(−x)), its
// denominator (1 − e^(−x)) + e^(−x − g) a sum of two terms of one sign, and
// d ln D / dx = 1 − D = (e^(−g) − 1) e^(−x) D, each without cancellation.
OutputAt Through(const PassesInTime& passes, const ShapeAt& in) {
  const Extended one(1.0L);
  Extended x = passes.first_input * in.cumulative;
  Extended rate = passes.first_input * in.rate;  // dx/dt
  Extended factor = one;
  Extended slope = in.log_slope;
  Extended fluence;
  for (std::size_t k = 0; k < passes.gain_exponents.size(); ++k) {
    const Extended g = passes.gain_exponents[k];
    if (k > 0) {
      x = passes.transmission * fluence;
      rate = passes.transmission * rate;
      factor = factor * passes.transmission;
    }
    const Extended d = one / (-Expm1(-x) + Exp(-x - g));
    slope = slope + Expm1(-g) * Exp(-x) * d * rate;
    factor = factor * d;
    rate = rate * d;
    fluence = AmplifyOnePass(x, g).output;
  }
  return {factor, fluence, slope, in.rate};
}

class PulseThroughPasses {
 public:
  PulseThroughPasses(const StoredRod& rod, const AmplifierPulse& pulse, const PulseInTime& time)
      : passes_(PassesOf(rod, pulse)), profile_(time.shape, Extended(time.width_ns)) {}

  OutputAt At(Extended t) const { return Through(passes_, profile_.At(t)); }
  Extended InputPower(Extended t) const { return Watts(profile_.At(t).rate); }
  Extended OutputPower(Extended t) const {
    const OutputAt out = At(t);
    return Watts(out.input_rate * out.power_factor);
  }
  Extended Watts(Extended rate) const { return passes_.energy * rate * kNanosecondsPerSecond; }
  Extended InputPeakPower() const { return Watts(profile_.PeakRate()); }
  Extended Fsat() const { return passes_.fsat; }

  // The output's peak time.
  Extended PeakTime() const {
    if (profile_.Shape() == PulseShape::kSquare) return SquarePeakTime();
    // A pulse of no energy takes out nothing: every pass multiplies it by
    // its small-signal gain, and the output keeps the input's shape, the
    // limit of ever weaker pulses. Its power is 0 everywhere, which no
    // search below can tell apart.
    if (NoEnergy()) return Extended(0.0L);
    const Extended window = profile_.Reach(PeakWindowDrop());
    Extended best_p(-1.0L);
    int best = 0;
    for (int i = 0; i <= kPeakGridSteps; ++i) {
      const Extended t = GridTime(window, i);
      const Extended p = OutputPower(t);
      if (p > best_p) best_p = p, best = i;
    }
    const Extended lo = GridTime(window, std::max(best - 1, 0));
    const Extended hi = GridTime(window, std::min(best + 1, kPeakGridSteps));
    // d/dt ln P_out falls through 0 at the peak.
    const auto rising = [this](Extended t) { return At(t).log_power_slope > Extended(0.0L); };
    // No gain anywhere, or a balance exactly at the centre.
    if (lo < Extended(0.0L) && hi > Extended(0.0L) && At(Extended(0.0L)).log_power_slope.Value() == 0.0L)
      return Extended(0.0L);
    if (!rising(lo)) return lo;
    if (rising(hi)) return hi;
    return Boundary(lo, hi, rising);
  }

  // The output's full width at half maximum about its peak.
  Extended WidthAt(Extended peak_time, Extended peak_power) const {
    if (NoEnergy()) return profile_.Width();
    const Extended half = peak_power / Extended(2.0L);
    const auto above = [this, half](Extended t) { return OutputPower(t) >= half; };
    if (profile_.Shape() == PulseShape::kSquare) {
      const Extended edge = profile_.Width() / Extended(2.0L);
      const Extended start = above(-edge) ? -edge : Boundary(-edge, edge, [&](Extended t) { return !above(t); });
      const Extended end = above(edge) ? edge : Boundary(-edge, edge, above);
      return end - start;
    }
    Extended step = profile_.Width() / Extended(2.0L);
    Extended near_left = peak_time, far_left = peak_time - step;
    while (above(far_left)) near_left = far_left, step = step * Extended(2.0L), far_left = peak_time - step;
    step = profile_.Width() / Extended(2.0L);
    Extended near_right = peak_time, far_right = peak_time + step;
    while (above(far_right)) near_right = far_right, step = step * Extended(2.0L), far_right = peak_time + step;
    const Extended start = Boundary(far_left, near_left, [&](Extended t) { return !above(t); });
    const Extended end = Boundary(near_right, far_right, above);
    return end - start;
  }

 private:
  bool NoEnergy() const { return passes_.energy.Value() == 0.0L; }

  // The time between lo and hi where holds(t) turns from true to false:
  // holds(lo), !holds(hi); the last extended value for which it holds.
  template <class Predicate>
  static Extended Boundary(Extended lo, Extended hi, Predicate holds) {
    // Zero first: a root next to it (a tiny shift) is then reached in as
    // many halvings as its digits need, not through the whole exponent range.
    const Extended zero(0.0L);
    if (lo < zero && hi > zero) (holds(zero) ? lo : hi) = zero;
    for (int i = 0; i < kMostBisections; ++i) {
      const Extended mid = lo + (hi - lo) / Extended(2.0L);
      if (!(mid > lo && mid < hi)) break;
      (holds(mid) ? lo : hi) = mid;
    }
    return lo;
  }

  static Extended GridTime(Extended window, int i) {
    return window * (Extended(static_cast<long double>(2 * i - kPeakGridSteps)) / Extended(kPeakGridSteps * 1.0L));
  }

  // P_out(t) ≤ P_in(t) Π max(1, G_k) T^(N−1) while P_out(0) = P_in(0) Π D_k(0)
  // T^(N−1), so the peak lies where P_in(t) ≥ P_in(0) Π D_k(0) / max(1, G_k):
  // where s(t) has dropped by at most Σ max(0, g_k) − ln D_k(0). Widened by
  // ln 4 so that the grid's ends lie beyond it.
  Extended PeakWindowDrop() const {
    const ShapeAt centre = profile_.At(Extended(0.0L));
    Extended x = passes_.first_input * centre.cumulative;
    Extended drop = Ln(Extended(4.0L));
    for (std::size_t k = 0; k < passes_.gain_exponents.size(); ++k) {
      const Extended g = passes_.gain_exponents[k];
      if (g > Extended(0.0L)) drop = drop + g;
      drop = drop + Ln(-Expm1(-x) + Exp(-x - g));
      x = passes_.transmission * AmplifyOnePass(x, g).output;
    }
    return drop > Extended(0.0L) ? drop : Extended(0.0L);
  }

  // D_k(x) falls with x on an amplifying rod and rises on an absorbing one:
  // a square pulse's output is highest at one of its edges.
  Extended SquarePeakTime() const {
    const Extended g = passes_.gain_exponents.front();
    const Extended edge = profile_.Width() / Extended(2.0L);
    if (g > Extended(0.0L)) return -edge;
    if (g < Extended(0.0L)) return edge;
    return Extended(0.0L);
  }

  PassesInTime passes_;
  TimeProfile profile_;
};

}  // namespace

PulseShape PulseShapeNamed(std::string_view name) {
  if (name == "flat") return PulseShape::kFlat;
  if (name == "gaussian") return PulseShape::kGaussian;
  if (name == "sech2") return PulseShape::kSech2;
  if (name == "square") return PulseShape::kSquare;
  throw std::invalid_argument("unknown pulse shape \"" + std::string(name) +
                              "\": the shapes are flat, gaussian, sech2 and square");
}

double InputPeakPower(double input_energy, const PulseInTime& time) {
  CheckShape(time);
  if (!(input_energy >= 0)) throw std::invalid_argument("the input energy must be 0 or more");
  const TimeProfile profile(time.shape, Extended(time.width_ns));
  return (Extended(input_energy) * profile.PeakRate() * kNanosecondsPerSecond).ToDouble();
}

PulseInTimeResult AmplifyPulseInTime(const StoredRod& rod, const AmplifierPulse& pulse, const PulseInTime& time) {
  CheckShape(time);
  const PulseThroughPasses through(rod, pulse, time);
  const Extended peak_time = through.PeakTime();
  const Extended peak_power = through.OutputPower(peak_time);
  PulseInTimeResult r;
  r.input_peak_power = through.InputPeakPower().ToDouble();
  r.output_peak_power = peak_power.ToDouble();
  r.peak_shift_ns = peak_time.ToDouble();
  r.output_width_ns = through.WidthAt(peak_time, peak_power).ToDouble();
  return r;
}

double CumulativeOutputFluence(const StoredRod& rod, const AmplifierPulse& pulse, const PulseInTime& time,
                               double time_ns) {
  CheckShape(time);
  const PulseThroughPasses through(rod, pulse, time);
  return (through.At(Extended(time_ns)).fluence * through.Fsat()).ToDouble();
}

std::vector<PowerPoint> PowerAgainstTime(const StoredRod& rod, const AmplifierPulse& pulse, const PulseInTime& time,
                                         std::int32_t point_count) {
  CheckShape(time);
  if (point_count < 2) throw std::invalid_argument("at least two points of the pulse in time");
  const PulseThroughPasses through(rod, pulse, time);
  const Extended peak_time = through.PeakTime();
  const Extended width = through.WidthAt(peak_time, through.OutputPower(peak_time));
  const Extended reach(1.5L);
  const Extended input_span = reach * Extended(time.width_ns);
  const Extended start = std::min(-input_span.Value(), (peak_time - reach * width).Value());
  const Extended end = std::max(input_span.Value(), (peak_time + reach * width).Value());
  std::vector<PowerPoint> points;
  points.reserve(static_cast<std::size_t>(point_count));
  for (std::int32_t i = 0; i < point_count; ++i) {
    const Extended t = start + (end - start) * Extended(static_cast<long double>(i)) /
                                   Extended(static_cast<long double>(point_count - 1));
    points.push_back({t.ToDouble(), through.InputPower(t).ToDouble(), through.OutputPower(t).ToDouble()});
  }
  return points;
}

}  // namespace raylith

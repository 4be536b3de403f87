#include <cmath>

#include "q_switch_cavity.h"
#include "raylith/numeric/extended.h"
#include "raylith/physics/q_switched_laser.h"

namespace raylith {

namespace {

// In the time unit τc and with the photon number in the unit (E/γ) / (r hν),
// the rate equations read, with x the inversion over its threshold value:
//   dφ/dτ = φ (x − 1),  dx/dτ = −φ x.
// Integrated as q = ln φ, s = ln x and the output so far Q = ∫ φ dτ:
//   dq/dτ = e^s − 1,  ds/dτ = −e^q,  dQ/dτ = e^q.
// Output power = (E/γ) δc / (r t_r) · φ; the energy = (E/γ) δc / ((δc + L) r) · Q.
struct State {
  Extended tau;
  Extended q;
  Extended s;
  Extended output;
};

struct Slope {
  Extended q;
  Extended s;
  Extended output;
};

constexpr long double kTolerance = 1e-12L;
constexpr long double kFirstStep = 1e-3L;
constexpr long double kMostGrowth = 4.0L;
constexpr long double kLeastGrowth = 0.2L;
constexpr long double kSafety = 0.9L;
constexpr long double kFifth = 0.2L;
// Past the peak, the tail is followed down to this share of the peak.
constexpr long double kTailEnd = 1e-13L;
constexpr int kMostSteps = 200000;
constexpr int kRootSteps = 200;
constexpr long double kNanosecondsPerSecond = 1e9L;

Extended Magnitude(Extended a) { return a < Extended(0.0L) ? -a : a; }
Extended Larger(Extended a, Extended b) { return a > b ? a : b; }

Slope RateOf(const State& y) {
  const Extended photons = Exp(y.q);
  return {Exp(y.s) - Extended(1.0L), -photons, photons};
}

State Advanced(const State& y, const Slope& k, Extended h) {
  return {y.tau + h, y.q + h * k.q, y.s + h * k.s, y.output + h * k.output};
}

State RungeKutta(const State& y, Extended h) {
  const Extended half = h * Extended(0.5L);
  const Slope k1 = RateOf(y);
  const Slope k2 = RateOf(Advanced(y, k1, half));
  const Slope k3 = RateOf(Advanced(y, k2, half));
  const Slope k4 = RateOf(Advanced(y, k3, h));
  const Extended sixth = h / Extended(6.0L);
  const Extended two(2.0L);
  return {y.tau + h, y.q + sixth * (k1.q + two * k2.q + two * k3.q + k4.q),
          y.s + sixth * (k1.s + two * k2.s + two * k3.s + k4.s),
          y.output + sixth * (k1.output + two * k2.output + two * k3.output + k4.output)};
}

struct Step {
  State end;
  Extended error;  // relative to the state's size
};

// One step of h and two of h/2; the difference estimates the error of the
// pair (divided by 15), and extrapolating removes it.
Step DoubledStep(const State& y, Extended h) {
  const State whole = RungeKutta(y, h);
  const Extended half = h * Extended(0.5L);
  const State pair = RungeKutta(RungeKutta(y, half), half);
  const Extended fifteen(15.0L), one(1.0L);
  auto corrected = [&](Extended fine, Extended coarse) { return fine + (fine - coarse) / fifteen; };
  auto error = [&](Extended fine, Extended coarse) {
    return Magnitude(fine - coarse) / fifteen / Larger(one, Magnitude(fine));
  };
  const State end{y.tau + h, corrected(pair.q, whole.q), corrected(pair.s, whole.s),
                  corrected(pair.output, whole.output)};
  return {end, Larger(Larger(error(pair.q, whole.q), error(pair.s, whole.s)), error(pair.output, whole.output))};
}

// The step length from y at which value(state) reaches zero, known to lie
// within (0, h]: bisection on the step, each trial a step from y.
template <typename Value>
State LandOn(const State& y, Extended h, Value value) {
  Extended lo(0.0L), hi = h;
  const bool rising = value(y) < Extended(0.0L);
  for (int i = 0; i < kRootSteps; ++i) {
    const Extended mid = (lo + hi) * Extended(0.5L);
    if (!(mid > lo && mid < hi)) break;
    const bool before = (value(DoubledStep(y, mid).end) < Extended(0.0L)) == rising;
    (before ? lo : hi) = mid;
  }
  return DoubledStep(y, hi).end;
}

}  // namespace

QSwitchedPulseCurve ComputeQSwitchedPulseCurve(const StoredRod& rod, const QSwitchResonator& resonator) {
  const QSwitchCavity cavity = CheckedCavity(rod, resonator);
  const ChosenCoupler chosen = CouplerComputedWith(cavity, resonator, BestCoupler(cavity));
  const QSwitchValues v = ValuesAtCoupler(cavity, chosen.coupler);
  QSwitchedPulseCurve pulse;
  if (!(v.peak_power > Extended(0.0L))) return pulse;

  const Extended delta = chosen.coupler.coupling_loss;
  const Extended r = v.threshold_ratio;
  const Extended photon_unit = cavity.extractable_energy / (r * cavity.photon_energy);
  const Extended power_scale = cavity.extractable_energy * delta / (r * cavity.round_trip_time);
  const Extended energy_scale = cavity.extractable_energy * delta / ((delta + cavity.loss) * r);
  const Extended lifetime_ns = v.photon_lifetime * Extended(kNanosecondsPerSecond);
  pulse.seed_photons = 1;

  std::vector<State> states;
  State y{Extended(0.0L), -Ln(photon_unit), Ln(r), Extended(0.0L)};
  states.push_back(y);
  // Steps grow fourfold at most, so the first one may be short.
  Extended h = Extended(kFirstStep) / Larger(Extended(1.0L), r);
  std::size_t peak_index = 0;
  bool past_peak = false;
  for (int step = 0; step < kMostSteps; ++step) {
    const Step trial = DoubledStep(y, h);
    if (trial.error > Extended(kTolerance)) {
      h = h * Larger(Extended(kLeastGrowth),
                     Extended(kSafety) * Exp(Extended(kFifth) * Ln(Extended(kTolerance) / trial.error)));
      continue;
    }
    if (!past_peak && !(trial.end.s > Extended(0.0L))) {
      // The inversion crosses threshold within this step: the peak.
      const State peak = LandOn(y, h, [](const State& z) { return -z.s; });
      states.push_back(peak);
      peak_index = states.size() - 1;
      past_peak = true;
      y = peak;
      continue;
    }
    y = trial.end;
    states.push_back(y);
    if (past_peak && y.q < states[peak_index].q + Ln(Extended(kTailEnd))) break;
    const Extended growth = trial.error > Extended(0.0L)
                                ? Extended(kSafety) * Exp(Extended(kFifth) * Ln(Extended(kTolerance) / trial.error))
                                : Extended(kMostGrowth);
    h = h * (growth > Extended(kMostGrowth) ? Extended(kMostGrowth) : growth);
  }

  const State& peak = states[peak_index];
  const Extended half_level = peak.q - Ln(Extended(2.0L));
  auto crossing = [&](std::size_t k) {
    return LandOn(states[k], states[k + 1].tau - states[k].tau, [&](const State& z) { return z.q - half_level; }).tau;
  };
  std::optional<Extended> rise, fall;
  for (std::size_t k = 0; k + 1 < states.size(); ++k) {
    const bool below = states[k].q < half_level, next_below = states[k + 1].q < half_level;
    if (k < peak_index && below && !next_below) rise = crossing(k);
    if (k >= peak_index && !below && next_below && !fall) fall = crossing(k);
  }

  pulse.points.reserve(states.size());
  for (const State& z : states)
    pulse.points.push_back({(z.tau * lifetime_ns).ToDouble(), (power_scale * Exp(z.q)).ToDouble()});
  pulse.energy = (energy_scale * states.back().output).ToDouble();
  pulse.peak_power = (power_scale * Exp(peak.q)).ToDouble();
  pulse.peak_time_ns = (peak.tau * lifetime_ns).ToDouble();
  if (rise && fall) pulse.full_width_half_maximum_ns = ((*fall - *rise) * lifetime_ns).ToDouble();
  return pulse;
}

}  // namespace raylith

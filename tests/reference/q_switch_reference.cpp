/*
 * Reference values for a Q-switched pulse, worked with MPFR and checked against themselves at two
 * precisions. Big wraps an mpfr_t, and its arithmetic rounds to nearest at the left operand's
 * precision. Evaluate turns the case into a flat vector of doubles in a fixed order, NaN marking
 * any absent value, and EnergyUtilisation solves the one implicit equation. ExactQSwitchedPulse
 * runs Evaluate at 256 and 512 bits, throws unless every rounded double agrees, and maps the
 * vector positionally into ExactQSwitch, turning NaN into empty optionals.
 */
#include "q_switch_reference.h"

#include <mpfr.h>

#include <stdexcept>
#include <vector>

namespace raylith::reference {

namespace {

constexpr mpfr_rnd_t kNearest = MPFR_RNDN;

class Big {
 public:
  explicit Big(long bits) { mpfr_init2(v_, bits); }
  Big(long bits, double value) : Big(bits) { mpfr_set_d(v_, value, kNearest); }
  // A copy takes the source's precision.
  Big(const Big& other) : Big(static_cast<long>(mpfr_get_prec(other.v_))) { mpfr_set(v_, other.v_, kNearest); }
  // Assignment keeps the destination's precision and rounds the source into it.
  Big& operator=(const Big& other) {
    mpfr_set(v_, other.v_, kNearest);
    return *this;
  }
  ~Big() { mpfr_clear(v_); }
  mpfr_ptr get() { return v_; }
  mpfr_srcptr get() const { return v_; }
  long bits() const { return static_cast<long>(mpfr_get_prec(v_)); }

 private:
  mpfr_t v_;
};

// Each operator's result takes a's precision.
Big operator+(const Big& a, const Big& b) {
  Big r(a.bits());
  mpfr_add(r.get(), a.get(), b.get(), kNearest);
  return r;
}
Big operator-(const Big& a, const Big& b) {
  Big r(a.bits());
  mpfr_sub(r.get(), a.get(), b.get(), kNearest);
  return r;
}
Big operator*(const Big& a, const Big& b) {
  Big r(a.bits());
  mpfr_mul(r.get(), a.get(), b.get(), kNearest);
  return r;
}
Big operator/(const Big& a, const Big& b) {
  Big r(a.bits());
  mpfr_div(r.get(), a.get(), b.get(), kNearest);
  return r;
}
Big Log(const Big& a) {
  Big r(a.bits());
  mpfr_log(r.get(), a.get(), kNearest);
  return r;
}
Big Exp(const Big& a) {
  Big r(a.bits());
  mpfr_exp(r.get(), a.get(), kNearest);
  return r;
}
// Only this comparison is defined; others are written through it, as !(a > b).
bool operator>(const Big& a, const Big& b) { return mpfr_greater_p(a.get(), b.get()) != 0; }

// The root in (0, 1) of f(η) = −ln(1 − η) − r η, negative below it and
// positive above it (f is convex): bisected to 80 bits, then Newton's
// method from the upper end, which stays above the root, to the last bit.
Big EnergyUtilisation(const Big& r) {
  // Each bisection step keeps the root bracketed, since f(mid) > 0 places mid above it; 80
  // halvings leave hi within 2^-80 of it.
  const long bits = r.bits();
  const Big zero(bits, 0.0), half(bits, 0.5), one(bits, 1.0);
  Big lo(bits, 0.0), hi(bits, 1.0), mid(bits);
  // f(η) = −ln(1 − η) − r η, with negation written as zero minus the value.
  auto f = [&](const Big& eta) { return zero - Log(one - eta) - r * eta; };
  for (int i = 0; i < 80; ++i) {
    mid = (lo + hi) * half;
    if (f(mid) > zero)
      hi = mid;
    else
      lo = mid;
  }
  // If hi has reached 1 at this precision, Newton's step would take ln(0).
  if (!(one - hi > zero)) return hi;  // 1 − η below 2^−80: η rounds to 1 anyway
  for (int i = 0; i < 64; ++i) {
    // Newton's step uses f'(η) = 1/(1 − η) − r. From above the root of a convex f the iterates
    // fall, and the loop stops once they no longer do, or after 64 steps.
    const Big next = hi - f(hi) / (one / (one - hi) - r);
    if (!(hi > next)) break;
    hi = next;
  }
  return hi;
}

// The values in the order of ExactQSwitch; an absent one is NaN.
std::vector<double> Evaluate(const QSwitchCase& c, long bits) {
  const double absent = __builtin_nan("");
  auto big = [bits](double v) { return Big(bits, v); };
  const Big one = big(1), two = big(2), zero = big(0), ns = big(1e9);
  const Big gamma = one + big(c.sigma_abs) / big(c.sigma_las);
  const Big extractable = big(c.stored_energy) / gamma;
  const Big area = big(c.rod_area), g0 = big(c.gain_exponent);
  // L = −ln(1 − loss): a loss of 0.1 gives L ≈ 0.10536.
  const Big loss = zero - Log(one - big(c.loss));
  const Big z = two * g0 / loss;
  // Round-trip time in seconds, with 29979245800 cm/s as the speed of light; multiplying by ns
  // later gives nanoseconds.
  const Big round_trip = two * big(c.optical_length) / big(29979245800.0);
  // The optimum needs z > 1, where ln z is positive; with z = e, δopt = L (e − 2).
  const bool optimum_exists = z > one;

  // The optimum: δopt = L (z − 1 − ln z) / ln z.
  Big delta_opt = zero, beyond_z = zero;
  if (optimum_exists) {
    beyond_z = z - one - Log(z);
    delta_opt = loss * beyond_z / Log(z);
  }
  struct AtCoupler {
    Big r, tau, eta, efficiency, power;
    bool above;
  };
  auto at = [&](const Big& delta) {
    const Big losses = delta + loss;
    AtCoupler a{two * g0 / losses, round_trip / losses, zero, zero, zero, false};
    // The coupler is above threshold only when r > 1 and δ > 0.
    a.above = a.r > one && delta > zero;
    if (a.above) {
      a.eta = EnergyUtilisation(a.r);
      a.efficiency = a.eta * delta / losses;
      a.power = extractable * delta * (a.r - one - Log(a.r)) / (a.r * round_trip);
    }
    return a;
  };

  // A given reflectivity R gives δ = −ln R; without one the optimum is used, and without an
  // optimum δ stays 0 and R stays 1, leaving the coupler below threshold.
  Big delta = zero, reflectivity = one;
  if (c.reflectivity) {
    reflectivity = big(*c.reflectivity);
    delta = zero - Log(reflectivity);
  } else if (optimum_exists) {
    delta = delta_opt;
    reflectivity = Exp(zero - delta_opt);
  }
  const AtCoupler a = at(delta);
  const Big energy = extractable * a.efficiency;
  auto d = [](const Big& v) { return mpfr_get_d(v.get(), kNearest); };
  // Entries 0 to 13 are this coupler's values and 14 to 18 the optimum's; ExactQSwitchedPulse
  // reads them by position.
  std::vector<double> out = {d(loss),
                             d(reflectivity),
                             d(delta),
                             d(round_trip * ns),
                             d(a.tau * ns),
                             d(a.r),
                             a.above ? 1.0 : 0.0,
                             d(a.eta),
                             d(energy),
                             d(a.efficiency),
                             d(a.power),
                             a.above ? d(energy / a.power * ns) : absent,
                             d(energy / area),
                             d(z)};
  if (optimum_exists) {
    const AtCoupler o = at(delta_opt);
    // The optimum's efficiency is (z − 1 − ln z) / z.
    const Big efficiency = beyond_z / z;
    const Big e_opt = extractable * efficiency;
    out.insert(out.end(), {d(Exp(zero - delta_opt)), d(e_opt), d(efficiency), d(o.power), d(e_opt / o.power * ns)});
  } else {
    out.insert(out.end(), {absent, absent, absent, absent, absent});
  }
  return out;
}

// Two NaNs count as equal, since NaN never equals itself.
bool Same(double a, double b) { return a == b || (a != a && b != b); }

}  // namespace

ExactQSwitch ExactQSwitchedPulse(const QSwitchCase& c) {
  // A value counts as settled only when its rounded double is the same at both precisions.
  const std::vector<double> coarse = Evaluate(c, 256), fine = Evaluate(c, 512);
  for (std::size_t i = 0; i < coarse.size(); ++i)
    if (!Same(coarse[i], fine[i])) throw std::runtime_error("the Q-switch twin did not settle at 256 bits");
  auto opt = [&](std::size_t i) -> std::optional<double> {
    // NaN is detected by self-inequality.
    if (fine[i] != fine[i]) return std::nullopt;
    return fine[i];
  };
  // fine[6] != 0 restores the above-threshold flag, and indices 11 and 14 to 18 become optionals.
  return {fine[0],  fine[1], fine[2],  fine[3],  fine[4], fine[5], fine[6] != 0, fine[7], fine[8], fine[9],
          fine[10], opt(11), fine[12], fine[13], opt(14), opt(15), opt(16),      opt(17), opt(18)};
}

}  // namespace raylith::reference

#include "energy_utilisation.h"

namespace raylith {

namespace {

// Series below these: h(η) loses at most 5 bits to cancellation above its
// end, x − ln(1 + x) at most 4 above its.
constexpr long double kExcessSeriesEnd = 0.0625L;
constexpr long double kSeriesEnd = 0.25L;
constexpr long double kNegligible = 0x1p-70L;
// Past this r, 1 − η < e^−63 (below half a unit of η's last extended bit).
constexpr long double kWhollyUsed = 64.0L;
// Up to ε = 1/2 the root is sought in η, beyond it in y = 1 − η.
constexpr long double kSmallExcess = 0.5L;
constexpr long double kFirstGuessCap = 0.9L;
constexpr int kMostSteps = 200;

Extended Magnitude(Extended a) { return a < Extended(0.0L) ? -a : a; }

// h(η) = −ln(1 − η) / η − 1 = Σ η^k / (k + 1), k ≥ 1, and its derivative.
struct Excess {
  Extended value;
  Extended slope;
};

Excess LogExcess(Extended eta) {
  const Extended one(1.0L);
  if (eta <= Extended(kExcessSeriesEnd)) {
    Extended power = eta;  // η^k
    Extended value(0.0L), slope(0.0L), previous_power(1.0L);
    for (int k = 1; k < 100; ++k) {
      const Extended denominator(static_cast<long double>(k + 1));
      const Extended term = power / denominator;
      value = value + term;
      slope = slope + Extended(static_cast<long double>(k)) * previous_power / denominator;
      if (term < value * Extended(kNegligible)) break;
      previous_power = power;
      power = power * eta;
    }
    return {value, slope};
  }
  const Extended value = -Log1p(-eta) / eta - one;
  return {value, (one / (one - eta) - one - value) / eta};
}

// Newton from above on h(η) = ε: h is convex and rising, so every step
// lands between the root and the previous iterate.
Extended NearThreshold(Extended excess) {
  Extended eta = Extended(2.0L) * excess;
  if (eta > Extended(kFirstGuessCap)) eta = Extended(kFirstGuessCap);
  for (int step = 0; step < kMostSteps; ++step) {
    const Excess h = LogExcess(eta);
    const Extended next = eta - (h.value - excess) / h.slope;
    if (!(next < eta)) break;
    const bool settled = eta - next <= eta * Extended(kNegligible);
    eta = next;
    if (settled) break;
  }
  return eta;
}

// Newton from below on Φ(y) = −ln y − r (1 − y), y = 1 − η: convex and
// falling up to the root, which lies below 1/r; it starts at e^−r < root.
Extended WellAbove(Extended r) {
  const Extended one(1.0L);
  Extended y = Exp(-r);
  for (int step = 0; step < kMostSteps; ++step) {
    const Extended phi = -Ln(y) - r * (one - y);
    const Extended next = y - phi / (r - one / y);
    if (!(next > y)) break;
    const bool settled = next - y <= y * Extended(kNegligible);
    y = next;
    if (settled) break;
  }
  return one - y;
}

}  // namespace

Extended EnergyUtilisation(Extended r, Extended excess) {
  if (!(excess > Extended(0.0L))) return Extended(0.0L);
  if (r >= Extended(kWhollyUsed)) return Extended(1.0L);
  if (excess <= Extended(kSmallExcess)) return NearThreshold(excess);
  return WellAbove(r);
}

Extended ExcessOverLog(Extended x) {
  if (Magnitude(x) > Extended(kSeriesEnd)) return x - Log1p(x);
  // Σ (−1)^k x^k / k, k ≥ 2.
  Extended power = x * x;
  Extended sum(0.0L);
  for (int k = 2; k < 100; ++k) {
    const Extended term = power / Extended(static_cast<long double>(k));
    sum = (k % 2 == 0) ? sum + term : sum - term;
    if (Magnitude(term) <= Magnitude(sum) * Extended(kNegligible)) break;
    power = power * x;
  }
  return sum;
}

}  // namespace raylith

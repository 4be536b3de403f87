#include "extended_pair.h"

#include <cmath>

namespace raylith {

namespace {

// Splits a 64-bit significand into two halves whose products are exact.
constexpr long double kSplitter = 4294967297.0L;  // 2^32 + 1
// ln 2 in three parts; the first has 48 bits, so k · kLn2High is exact for
// every |k| below 2^16.
constexpr long double kLn2High = 0xb.17217f7d1cfp-4L;
constexpr long double kLn2Middle = 0xf.35793c7673007e6p-53L;
constexpr long double kLn2Low = -0x9.50bf0cbcd98d675p-120L;
constexpr long double kInverseLn2 = 1.44269504088896340735992468100189214L;
// Terms below this share of the sum are left out: a pair here serves
// differences that cancel at most about 30 bits (r − 1 down to 1e-9), whose
// results need 66.
constexpr long double kNegligible = 0x1p-100L;
// Where −ln(1 − s) = Σ s^k / k is summed directly (at most about 24 terms).
constexpr long double kLargestSeriesArgument = 0.0625L;

ExtendedPair TwoSum(Extended a, Extended b) {
  const Extended s = a + b;
  const Extended bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

// |a| ≥ |b|.
ExtendedPair FastTwoSum(Extended a, Extended b) {
  const Extended s = a + b;
  return {s, b - (s - a)};
}

ExtendedPair Split(Extended a) {
  const Extended c = Extended(kSplitter) * a;
  const Extended high = c - (c - a);
  return {high, a - high};
}

ExtendedPair TwoProduct(Extended a, Extended b) {
  const Extended p = a * b;
  const ExtendedPair x = Split(a), y = Split(b);
  return {p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}

ExtendedPair Divide(ExtendedPair a, Extended n) {
  const Extended q = a.hi / n;
  const ExtendedPair p = TwoProduct(q, n);
  const Extended rest = ((a.hi - p.hi) - p.lo + a.lo) / n;
  return FastTwoSum(q, rest);
}

Extended Magnitude(Extended a) { return a < Extended(0.0L) ? -a : a; }

ExtendedPair Scaled(ExtendedPair a, int k) {
  return {Extended(std::ldexp(a.hi.Value(), k)), Extended(std::ldexp(a.lo.Value(), k))};
}

// −ln(1 − s) = Σ s^k / k, every term positive.
ExtendedPair MinusLogOneMinusSeries(Extended s) {
  ExtendedPair power{s, Extended(0.0L)};
  ExtendedPair sum = power;
  for (int k = 2; k < 200; ++k) {
    power = power * ExtendedPair{s, Extended(0.0L)};
    const ExtendedPair term = Divide(power, Extended(static_cast<long double>(k)));
    sum = sum + term;
    if (term.hi < sum.hi * Extended(kNegligible)) break;
  }
  return sum;
}

}  // namespace

ExtendedPair operator+(ExtendedPair a, ExtendedPair b) {
  ExtendedPair s = TwoSum(a.hi, b.hi);
  const ExtendedPair t = TwoSum(a.lo, b.lo);
  s = FastTwoSum(s.hi, s.lo + t.hi);
  return FastTwoSum(s.hi, s.lo + t.lo);
}

ExtendedPair operator-(ExtendedPair a) { return {-a.hi, -a.lo}; }

ExtendedPair operator*(ExtendedPair a, ExtendedPair b) {
  const ExtendedPair p = TwoProduct(a.hi, b.hi);
  return FastTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

ExtendedPair ExpPair(Extended a) {
  // a = k ln 2 + t with |t| ≤ ln 2 / 2; a − k · kLn2High is exact (Sterbenz).
  const long double k = std::nearbyint((a * Extended(kInverseLn2)).Value());
  const Extended kk(k);
  const ExtendedPair t = ExtendedPair{a - kk * Extended(kLn2High), Extended(0.0L)} +
                         -(TwoProduct(kk, Extended(kLn2Middle)) + ExtendedPair{kk * Extended(kLn2Low), Extended(0.0L)});
  ExtendedPair term{Extended(1.0L), Extended(0.0L)};
  ExtendedPair sum = term;
  for (int n = 1; n < 60; ++n) {
    term = Divide(term * t, Extended(static_cast<long double>(n)));
    sum = sum + term;
    if (Magnitude(term.hi) < Extended(kNegligible)) break;
  }
  return Scaled(sum, static_cast<int>(k));
}

ExtendedPair MinusLogPair(Extended x, Extended one_minus_x) {
  if (one_minus_x <= Extended(kLargestSeriesArgument)) return MinusLogOneMinusSeries(one_minus_x);
  // y0 = ln x to 64 bits; ln x = y0 + ln(1 + v) with 1 + v = x e^−y0, |v| ~ 2^−63.
  const Extended y0 = Ln(x);
  const ExtendedPair v = ExtendedPair{x, Extended(0.0L)} * ExpPair(-y0) + ExtendedPair{Extended(-1.0L), Extended(0.0L)};
  const Extended v_squared_half = v.hi * v.hi / Extended(2.0L);
  return -(ExtendedPair{y0, Extended(0.0L)} + v + ExtendedPair{-v_squared_half, Extended(0.0L)});
}

}  // namespace raylith

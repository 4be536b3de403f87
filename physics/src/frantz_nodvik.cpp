#include "frantz_nodvik.h"

namespace raylith {

namespace {

// e^z stays well inside the extended range (about e^11356) up to here; past
// it the formulas go over to logarithms.
constexpr long double kLargestExponent = 11000.0L;
// 1 + u loses no more than one bit to cancellation from here up.
constexpr long double kHalfwayToMinusOne = -0.5L;
constexpr long double kLn2 = 0.693147180559945309417L;

Extended Larger(Extended a, Extended b) { return a > b ? a : b; }
Extended Smaller(Extended a, Extended b) { return a > b ? b : a; }

// ln(e^a + e^b) for any finite a and b.
Extended LogSumExp(Extended a, Extended b) {
  const Extended high = Larger(a, b);
  return high + Log1p(Exp(Smaller(a, b) - high));
}

// ln(1 + e^z) for any finite z.
Extended LogOnePlusExp(Extended z) {
  if (z > Extended(0.0L)) return z + Log1p(Exp(-z));
  return Log1p(Exp(z));
}

// ln(1 − e^−x) for x > 0: close to ln x for small x, to −e^−x for large x.
Extended LogOneMinusExpMinus(Extended x) {
  if (x < Extended(kLn2)) return Ln(-Expm1(-x));
  return Log1p(-Exp(-x));
}

// ln(1 + e^g (e^x − 1)). The argument of Log1p is never negative; for huge
// exponents e^g (e^x − 1) = e^(g + x + ln(1 − e^−x)).
Extended OutputInUnits(Extended x, Extended g) {
  const Extended largest(kLargestExponent);
  if (g <= largest && -g <= largest && x <= largest && g + x <= largest) return Log1p(Exp(g) * Expm1(x));
  return LogOnePlusExp(g + x + LogOneMinusExpMinus(x));
}

// ln(1 + v) with v = (e^g − 1)(1 − e^−x). Where v nears −1 (an absorbing rod
// and a long way through it), 1 + v = e^g (1 − e^−x) + e^−x, two positive
// terms, summed as logarithms.
Extended ExtractedInUnits(Extended x, Extended g) {
  if (g <= Extended(kLargestExponent)) {
    const Extended v = Expm1(g) * -Expm1(-x);
    if (v >= Extended(kHalfwayToMinusOne)) return Log1p(v);
  }
  return LogSumExp(g + LogOneMinusExpMinus(x), -x);
}

// −ln(1 + u) with u = e^−x (e^−g − 1). Where u nears −1 (a nearly complete
// extraction), 1 + u = (1 − e^−x) + e^−(x + g), two positive terms, summed
// as logarithms.
Extended GainLeft(Extended x, Extended g) {
  if (-g <= Extended(kLargestExponent)) {
    const Extended u = Exp(-x) * Expm1(-g);
    if (u >= Extended(kHalfwayToMinusOne)) return -Log1p(u);
  }
  return -LogSumExp(LogOneMinusExpMinus(x), -x - g);
}

}  // namespace

PassInSaturationUnits AmplifyOnePass(Extended x, Extended g) {
  if (!(x > Extended(0.0L))) return {Extended(0.0L), Extended(0.0L), g};
  return {OutputInUnits(x, g), ExtractedInUnits(x, g), GainLeft(x, g)};
}

}  // namespace raylith

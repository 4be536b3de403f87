#pragma once

#include "raylith/numeric/extended.h"

namespace raylith {

// A value held as the unevaluated sum hi + lo of two extended values, about
// 128 bits: for the few differences near the laser threshold, where two
// logarithms nearly cancel a gain and an extended result would keep only
// the bits that survive the cancellation.
struct ExtendedPair {
  Extended hi;
  Extended lo;
};

ExtendedPair operator+(ExtendedPair a, ExtendedPair b);
ExtendedPair operator-(ExtendedPair a);
ExtendedPair operator*(ExtendedPair a, ExtendedPair b);

// −ln x for 0 < x < 1, given x and 1 − x both exactly, to about 2^−100 of
// its value: for x next to 1 (a tiny loss, a coupler next to 1) from 1 − x.
ExtendedPair MinusLogPair(Extended x, Extended one_minus_x);

// e^a for |a| up to 11000.
ExtendedPair ExpPair(Extended a);

}  // namespace raylith

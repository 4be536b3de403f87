#pragma once

#include <array>
#include <cstdint>

#include "powers_of_ten.h"

namespace raylith {

// A finite non-zero magnitude m × 2^q with 2^95 ≤ m < 2^96.
struct BinaryMagnitude {
  uint128 m = 0;
  int q = 0;
};

// d1 … dD as the characters '0' to '9' (d1 not '0') and the decimal
// exponent X of d1. Only the shown digits are kept here; the first stage
// rounds in a buffer of its own.
struct ShownDigits {
  std::array<char, 40> digit;
  int count = 0;  // D after padding
  int exponent = 0;
};

// The digits of a magnitude rounded in two stages: first to `first_stage`
// digits (ties to even), then to `shown` digits (half up, plus the
// near-half rule), then padded with zeros to `shown` digits.
ShownDigits DecimalDigits(BinaryMagnitude x, int first_stage, int shown);

}  // namespace raylith

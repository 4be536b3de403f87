/*
 * Looks up 96-bit powers of ten in a table of 272 rows at multiples of 37 plus 36 rows for 10^−1 …
 * 10^−36, and builds any other exponent as the rounded product of two of them. Row positions are
 * computed, and TableIsInOrder checks that layout at compile time.
 */
#include "powers_of_ten.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>

namespace raylith {

namespace {

struct TableRow {
  int p;
  // Upper 32 bits of c; c_low holds the lower 64.
  std::uint32_t c_high;
  std::uint64_t c_low;
  int t;
};

constexpr TableRow kRows[] = {
#include "powers_of_ten_table.inc"
};

constexpr int kStepped = 272;  // multiples of 37 from -5032 to 4995
constexpr int kLowestStepped = -5032;
constexpr int kHighestStepped = 4995;
static_assert(sizeof kRows / sizeof kRows[0] == kStepped + 36);

constexpr PowerOfTen96 Entry(const TableRow& row) {
  return PowerOfTen96{(uint128(row.c_high) << 64) | row.c_low, row.t};
}

// The table's rows are in a fixed order, so an entry is found by arithmetic.
constexpr int RowIndex(int p) { return p < 0 && p >= -36 ? kStepped + (-p - 1) : (p - kLowestStepped) / 37; }

constexpr bool TableIsInOrder() {
  for (int i = 0; i < kStepped; ++i)
    if (kRows[i].p != kLowestStepped + 37 * i) return false;
  for (int d = 1; d <= 36; ++d)
    if (kRows[kStepped + d - 1].p != -d) return false;
  return true;
}
static_assert(TableIsInOrder());

constexpr uint128 kHalf96 = uint128(1) << 95;

}  // namespace

PowerOfTen96 PowersOfTen96(int p) {
  assert((p % 37 == 0 && p >= kLowestStepped && p <= kHighestStepped) || (p >= -36 && p <= -1));
  return Entry(kRows[RowIndex(p)]);
}

uint128 MultiplyRound96(uint128 a, uint128 b) {
  const std::uint64_t a0 = std::uint64_t(a), b0 = std::uint64_t(b);
  const std::uint64_t a1 = std::uint64_t(a >> 64), b1 = std::uint64_t(b >> 64);  // below 2^32
  const uint128 p00 = uint128(a0) * b0;
  const uint128 mid = uint128(a0) * b1 + uint128(a1) * b0 + (p00 >> 64);  // below 2^98
  const uint128 p11 = uint128(a1) * b1;                                   // below 2^64
  // a × b = p11·2^128 + mid·2^64 + low64 = p11·2^128 + (mid >> 32)·2^96 + rest96
  const uint128 rest96 = ((mid & 0xffffffffu) << 64) | std::uint64_t(p00);
  // The half-up rounding adds 2^95 to the 96 discarded low bits, so the last term is 0 or 1 and
  // rest96 + 2^95 stays within 128 bits.
  return (p11 << 32) + (mid >> 32) + ((rest96 + kHalf96) >> 96);
}

ScaleResult ScaledPowerOfTen(int x, PowerOfTen96& out) {
  if (x > kHighestStepped) return ScaleResult::kOverflow;
  if (x < kLowestStepped - 36) return ScaleResult::kUnderflow;
  // Not below the table's start either.
  const int p = std::max(SmallestMultipleOf37NotBelow(x), kLowestStepped);
  // 10^x = 10^p × 10^−d with d from 0 to 36, e.g. x = 5 uses 10^37 × 10^−32 and x = −40 uses
  // 10^−37 × 10^−3.
  const int d = p - x;
  if (d == 0) {
    out = PowersOfTen96(p);
    return ScaleResult::kOk;
  }
  const PowerOfTen96 remainder = PowersOfTen96(-d);
  // x from −36 to −1 gives p = 0, so the remainder row alone is 10^x.
  if (p == 0) {
    out = remainder;
    return ScaleResult::kOk;
  }
  const PowerOfTen96 base = PowersOfTen96(p);
  uint128 c = MultiplyRound96(base.c, remainder.c);
  int u = base.t + remainder.t + 96;
  // Two factors of at least 2^95 give a rounded product of at least 2^94, so one left shift
  // restores bit 95.
  if (c < kHalf96) {
    c <<= 1;
    u -= 1;
  }
  out = PowerOfTen96{c, u};
  return ScaleResult::kOk;
}

}  // namespace raylith

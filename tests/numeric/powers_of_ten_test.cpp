/*
 * Checks a table that holds 10^k as a 96-bit significand c and binary exponent t, with 10^k about
 * c × 2^t and c's top bit at 2^95. Also checks the helper that picks the multiple of 37 at or
 * above k, and the 96-bit product rounded half up. Last, ScaledPowerOfTen accepts exponents from
 * -5068 to 4995 and gives 10^x exactly for x from 0 to 38.
 */
#include "powers_of_ten.h"

#include <gtest/gtest.h>

namespace raylith {
namespace {

constexpr uint128 Hex96(std::uint32_t high, std::uint64_t low) { return (uint128(high) << 64) | low; }

TEST(PowersOfTen96, HandCheckedEntries) {
  EXPECT_EQ(PowersOfTen96(0).c, uint128(1) << 95);
  EXPECT_EQ(PowersOfTen96(0).t, -95);
  // 10^37 = 0xF0BDC21ABB48DB201E86D4 × 2^27 exactly.
  EXPECT_EQ(PowersOfTen96(37).c, Hex96(0xf0bdc21a, 0xbb48db201e86d400ULL));
  EXPECT_EQ(PowersOfTen96(37).t, 27);
  // 10^-1 has a repeating binary expansion, so the final digit D shows the significand was rounded
  // up.
  EXPECT_EQ(PowersOfTen96(-1).c, Hex96(0xcccccccc, 0xcccccccccccccccdULL));
  EXPECT_EQ(PowersOfTen96(-1).t, -99);
}

TEST(PowersOfTen96, StepRoundsUpToAMultipleOf37OnBothSidesOfZero) {
  const struct {
    int k;
    int step;
  } cases[] = {{0, 0},   {1, 37},    {36, 37},   {37, 37},   {38, 74},   {-1, 0},
               {-36, 0}, {-37, -37}, {-38, -37}, {-73, -37}, {-74, -74}, {-5032, -5032}};
  // Rounding is toward plus infinity on both sides: -38 goes to -37, not -74.
  for (const auto& c : cases) EXPECT_EQ(SmallestMultipleOf37NotBelow(c.k), c.step) << c.k;
}

TEST(MultiplyRound96, RoundsHalfUp) {
  const uint128 top = uint128(1) << 95;
  EXPECT_EQ(MultiplyRound96(top, top), top >> 1);  // 2^190 / 2^96
  EXPECT_EQ(MultiplyRound96(top, 1), 1);           // exactly one half: up
  EXPECT_EQ(MultiplyRound96(top - 1, 1), 0);       // below one half: down
  const uint128 max96 = (uint128(1) << 96) - 1;
  // (2^96 - 1)^2 / 2^96 = 2^96 - 2 + 2^-96: rounds to 2^96 - 2.
  EXPECT_EQ(MultiplyRound96(max96, max96), max96 - 1);
  // × 2^64 is a shift by 32 bits, rounded half up: 2^64 - 2^-32 rounds to 2^64.
  EXPECT_EQ(MultiplyRound96(max96, uint128(1) << 64), uint128(1) << 64);
}

TEST(ScaledPowerOfTen, RangeAndExactSmallPowers) {
  PowerOfTen96 p;
  EXPECT_EQ(ScaledPowerOfTen(4996, p), ScaleResult::kOverflow);
  EXPECT_EQ(ScaledPowerOfTen(4995, p), ScaleResult::kOk);
  EXPECT_EQ(ScaledPowerOfTen(-5069, p), ScaleResult::kUnderflow);
  EXPECT_EQ(ScaledPowerOfTen(-5068, p), ScaleResult::kOk);
  // 10^x itself for 0 ≤ x ≤ 38.
  uint128 ten_to_x = 1;
  for (int x = 0; x <= 38; ++x, ten_to_x *= 10) {
    ASSERT_EQ(ScaledPowerOfTen(x, p), ScaleResult::kOk);
    // For negative t the shift drops bits, so the check below requires those low bits to be zero,
    // proving the entry exact.
    const uint128 value = p.t >= 0 ? p.c << p.t : p.c >> -p.t;
    EXPECT_EQ(value, ten_to_x) << x;
    if (p.t < 0) {
      EXPECT_EQ(p.c & ((uint128(1) << -p.t) - 1), 0u) << x;
    }
  }
}

}  // namespace
}  // namespace raylith

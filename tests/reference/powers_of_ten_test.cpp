#include <gmpxx.h>
#include <gtest/gtest.h>

#include <vector>

#include "reference_conversions.h"

namespace raylith::reference {
namespace {

struct Power {
  mpz_class c;
  int t;
};

Power PowerOfTen(int p) {
  Power result;
  ReferencePowerOfTen(p, result.c.get_mpz_t(), &result.t);
  return result;
}

mpz_class Pow2(unsigned long k) { return mpz_class(1) << k; }

mpz_class Pow10(unsigned long k) {
  mpz_class result;
  mpz_ui_pow_ui(result.get_mpz_t(), 10, k);
  return result;
}

// Every P the conversions ask for: the multiples of 37 and −1 … −36.
std::vector<int> TableIndices() {
  std::vector<int> indices;
  for (int p = -5032; p <= 4995; p += 37) indices.push_back(p);
  for (int p = -1; p >= -36; --p) indices.push_back(p);
  return indices;
}

struct HandEntry {
  int p;
  const char* c_hex;
  int t;
};

TEST(PowersOfTen96, EntriesWorkedOutByHand) {
  const HandEntry entries[] = {
      {0, "800000000000000000000000", -95},
      {1, "a00000000000000000000000", -92},
      {-1, "cccccccccccccccccccccccd", -99},
      {-2, "a3d70a3d70a3d70a3d70a3d7", -102},
  };
  for (const HandEntry& e : entries) {
    const Power power = PowerOfTen(e.p);
    EXPECT_EQ(power.c.get_str(16), e.c_hex) << "P = " << e.p;
    EXPECT_EQ(power.t, e.t) << "P = " << e.p;
  }
}

TEST(PowersOfTen96, SmallNonNegativePowersAreExact) {
  for (int p : {0, 1, 37, 38}) {
    const Power power = PowerOfTen(p);
    // c × 2^t = 10^P, with the negative power of two moved to the other side.
    const unsigned long up = static_cast<unsigned long>(power.t > 0 ? power.t : 0);
    const unsigned long down = static_cast<unsigned long>(power.t < 0 ? -power.t : 0);
    EXPECT_EQ(power.c << up, Pow10(static_cast<unsigned long>(p)) << down) << "P = " << p;
  }
}

TEST(PowersOfTen96, ExtremeEntriesHaveTheirBinaryExponents) {
  // 10^4995 has 16594 bits and 10^5032 has 16716 bits.
  EXPECT_EQ(PowerOfTen(4995).t, 16594 - 96);
  EXPECT_EQ(PowerOfTen(-5032).t, -(16716 + 95));
}

// c_P within [2^95, 2^96), no entry a tie (ReferencePowerOfTen would throw),
// and c_P × 2^t_P within half a unit of 10^P.
TEST(PowersOfTen96, EveryEntryIsTheNearest96BitValue) {
  for (int p : TableIndices()) {
    Power power;
    ASSERT_NO_THROW(power = PowerOfTen(p)) << "P = " << p;
    EXPECT_GE(power.c, Pow2(95)) << "P = " << p;
    EXPECT_LT(power.c, Pow2(96)) << "P = " << p;

    // |c × 2^t − 10^P| < 2^t / 2, with both sides brought to integers.
    const unsigned long up = static_cast<unsigned long>(power.t < 0 ? -power.t : 0);
    const unsigned long down = static_cast<unsigned long>(power.t > 0 ? power.t : 0);
    const unsigned long tens = static_cast<unsigned long>(p < 0 ? -p : p);
    const mpz_class num = p >= 0 ? Pow10(tens) : mpz_class(1);
    const mpz_class den = p >= 0 ? mpz_class(1) : Pow10(tens);
    const mpz_class error = 2 * ((power.c << down) * den - (num << up));
    EXPECT_LT(abs(error), den << down) << "P = " << p;
  }
}

struct Scaled {
  RefReach reach;
  Power power;
};

Scaled ScaledPowerOfTen(int x) {
  Scaled result;
  result.reach = ReferenceScaledPowerOfTen(x, result.power.c.get_mpz_t(), &result.power.t);
  return result;
}

TEST(ScaledPowerOfTen, ReportsOverflowAndUnderflowAtTheEnds) {
  EXPECT_EQ(ScaledPowerOfTen(4995).reach, RefReach::kValue);
  EXPECT_EQ(ScaledPowerOfTen(4996).reach, RefReach::kOverflow);
  EXPECT_EQ(ScaledPowerOfTen(-5068).reach, RefReach::kValue);
  EXPECT_EQ(ScaledPowerOfTen(-5069).reach, RefReach::kUnderflow);
}

// The combination of two entries, rounded once more, still lands on the
// nearest 96-bit value of 10^x in this range.
TEST(ScaledPowerOfTen, IsTheNearest96BitValueFromMinus39To38) {
  for (int x = -39; x <= 38; ++x) {
    if (x == 0) continue;
    const Scaled scaled = ScaledPowerOfTen(x);
    const Power nearest = PowerOfTen(x);
    ASSERT_EQ(scaled.reach, RefReach::kValue) << "x = " << x;
    EXPECT_EQ(scaled.power.c, nearest.c) << "x = " << x;
    EXPECT_EQ(scaled.power.t, nearest.t) << "x = " << x;
  }
}

TEST(ScaledPowerOfTen, TableEntriesComeOutUnchanged) {
  for (int x : {37, 74, 4995, -37, -5032, -1, -36}) {
    const Scaled scaled = ScaledPowerOfTen(x);
    const Power entry = PowerOfTen(x);
    EXPECT_EQ(scaled.power.c, entry.c) << "x = " << x;
    EXPECT_EQ(scaled.power.t, entry.t) << "x = " << x;
  }
}

// Everywhere else: normalized, and within three units of the last place (each
// entry is off by up to 2^-96 of itself, the product is rounded once more and
// may then be doubled).
TEST(ScaledPowerOfTen, StaysCloseToTheExactPowerEverywhere) {
  for (int x = -5068; x <= 4995; ++x) {
    if (x == 0) continue;
    const Scaled scaled = ScaledPowerOfTen(x);
    ASSERT_EQ(scaled.reach, RefReach::kValue) << "x = " << x;
    const Power& power = scaled.power;
    ASSERT_GE(power.c, Pow2(95)) << "x = " << x;
    ASSERT_LT(power.c, Pow2(96)) << "x = " << x;

    // |c × 2^u − 10^x| < 3 × 2^u, with both sides brought to integers.
    const unsigned long up = static_cast<unsigned long>(power.t < 0 ? -power.t : 0);
    const unsigned long down = static_cast<unsigned long>(power.t > 0 ? power.t : 0);
    const unsigned long tens = static_cast<unsigned long>(x < 0 ? -x : x);
    const mpz_class num = x >= 0 ? Pow10(tens) : mpz_class(1);
    const mpz_class den = x >= 0 ? mpz_class(1) : Pow10(tens);
    const mpz_class error = (power.c << down) * den - (num << up);
    ASSERT_LT(abs(error), 3 * (den << down)) << "x = " << x;
  }
}

}  // namespace
}  // namespace raylith::reference

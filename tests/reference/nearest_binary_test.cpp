// The helper feeds every other table, so it is checked first against bit
// patterns known independently of it.
#include "nearest_binary.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ios>

namespace raylith::reference::testing {
namespace {

// Pairs a decimal text with the binary64 bit pattern it must round to, written as one 64-bit word
// with the sign bit highest.
struct DoubleCase {
  const char* decimal;
  std::uint64_t bits;
};

// The table covers signed zeros, 0.1 and its upper neighbour 0.30000000000000004, halfway ties
// above 2^53, the smallest normal and subnormal, both sides of half the smallest subnormal (zero,
// then the smallest subnormal), and the largest finite value beside a text that overflows to
// infinity.
TEST(NearestDouble, MatchesKnownBitPatterns) {
  const DoubleCase cases[] = {
      {"0", 0x0000000000000000},
      {"-0", 0x8000000000000000},
      {"1", 0x3FF0000000000000},
      {"-2", 0xC000000000000000},
      {"0.1", 0x3FB999999999999A},
      {"0.3", 0x3FD3333333333333},
      {"0.30000000000000004", 0x3FD3333333333334},
      {"1e23", 0x44B52D02C7E14AF6},
      {"1E21", 0x444B1AE4D6E2EF50},  // exact: 5^21 needs only 49 bits
      // 2^53 + 1 and 2^53 + 3 lie halfway: ties go to the even significand.
      {"9007199254740993", 0x4340000000000000},
      {"9007199254740995", 0x4340000000000002},
      {"2.2250738585072014e-308", 0x0010000000000000},
      {"4.9406564584124654e-324", 0x0000000000000001},
      // Either side of half the smallest subnormal.
      {"2.4703282292062327e-324", 0x0000000000000000},
      {"2.4703282292062328e-324", 0x0000000000000001},
      {"1.7976931348623157e308", 0x7FEFFFFFFFFFFFFF},
      {"1.7976931348623159e308", 0x7FF0000000000000},
  };
  for (const DoubleCase& c : cases) {
    // A failure shows the text and the helper's own result in hexadecimal beside the expected
    // pattern.
    EXPECT_EQ(NearestDouble(c.decimal), c.bits) << c.decimal << " -> " << std::hex << NearestDouble(c.decimal);
  }
}

// 2/3 and 1/3 are 1.0101… in binary; the bits after the 52nd fraction bit begin 0101…, below half,
// so both round down; −1/4 is exact and checks the sign of a negative numerator.
TEST(NearestDouble, RoundsQuotients) {
  EXPECT_EQ(NearestDoubleOfRatio(2, 3), 0x3FE5555555555555u);
  EXPECT_EQ(NearestDoubleOfRatio(1, 3), 0x3FD5555555555555u);
  EXPECT_EQ(NearestDoubleOfRatio(-1, 4), 0xBFD0000000000000u);
}

// RefBits holds the 16-bit sign-and-exponent field and the 64-bit significand with its explicit
// leading bit, as the constants {0x3FFF, 0xC000000000000000} for 1.5 show.
struct ExtendedCase {
  const char* decimal;
  RefBits bits;
};

// 0.1 rounds up in its last bit (…CD), ties above 2^64 go to the even significand, 3.6e-4951 is
// the smallest subnormal while 1e-4951 falls to zero, and 1.19e4932 overflows to infinity with the
// leading bit set.
TEST(NearestExtended, MatchesKnownBitPatterns) {
  const ExtendedCase cases[] = {
      {"0", {0x0000, 0}},
      {"1.5", {0x3FFF, 0xC000000000000000}},
      {"-1.5", {0xBFFF, 0xC000000000000000}},
      {"0.1", {0x3FFB, 0xCCCCCCCCCCCCCCCD}},
      // 2^64 + 1 and 2^64 + 3 lie halfway between neighbours.
      {"18446744073709551617", {0x403F, 0x8000000000000000}},
      {"18446744073709551619", {0x403F, 0x8000000000000002}},
      {"3.6e-4951", {0x0000, 0x0000000000000001}},
      {"1e-4951", {0x0000, 0x0000000000000000}},
      {"1.18973149535723176502e4932", {0x7FFE, 0xFFFFFFFFFFFFFFFF}},
      {"1.19e4932", {0x7FFF, 0x8000000000000000}},
  };
  for (const ExtendedCase& c : cases) {
    EXPECT_EQ(NearestExtended(c.decimal), c.bits) << c.decimal;
  }
}

TEST(NearestExtended, RoundsQuotients) {
  // With 64 significand bits the bits after the last one begin 1010…, above half, so unlike the
  // binary64 case both 1/3 and 2/3 round up to …AB.
  EXPECT_EQ(NearestExtendedOfRatio(1, 3), (RefBits{0x3FFD, 0xAAAAAAAAAAAAAAAB}));
  EXPECT_EQ(NearestExtendedOfRatio(2, 3), (RefBits{0x3FFE, 0xAAAAAAAAAAAAAAAB}));
}

}  // namespace
}  // namespace raylith::reference::testing

/*
 * Tests ReferenceFormat on doubles that are given either as decimal text, turned into bits by
 * rounding to nearest, or as raw bit patterns. Each double is widened to RefBits and printed in
 * two ways: a general form with 15 significant digits and a brief form with 2. The tests cover the
 * switch between plain and E notation, carries, zeros, infinities and NaNs, the choice of
 * separators, and the sign rule. Further tables compare the widened-binary64 form with the
 * extended form, print extended encodings directly, and check the bits that WidenBinary64
 * produces.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "nearest_binary.h"
#include "reference_conversions.h"

namespace raylith::reference {
namespace {

using testing::NearestDouble;
using testing::NearestExtendedOfRatio;

std::string General(std::uint64_t bits, char ds = '.', char ts = ',') {
  return ReferenceFormat(WidenBinary64(bits), 17, 15, ds, ts);
}

std::string GeneralExtended(RefBits x, char ds = '.', char ts = ',') { return ReferenceFormat(x, 21, 15, ds, ts); }

std::string Brief(std::uint64_t bits, char ds = '.', char ts = ',') {
  return ReferenceFormat(WidenBinary64(bits), 17, 2, ds, ts);
}

// Sign bit, an exponent field of all ones and a zero fraction.
constexpr std::uint64_t kPositiveInfinity = 0x7FF0000000000000;
constexpr std::uint64_t kNegativeInfinity = 0xFFF0000000000000;

// ------------------------------------------------------------- binary64

struct DecimalCase {
  const char* decimal;  // the input is the double nearest to it
  const char* general;
  const char* brief;
};

// The form follows the rounded value rather than the input. 999999999999999.5 rounds to 15 digits
// as 1E15 and so prints in E form. 9.9999e-6 prints in E form in general, but at two digits it
// rounds up to 1e-5 and comes out plain.
TEST(ReferenceFormat, EdgeCaseTableOfDecimals) {
  const DecimalCase cases[] = {
      {"8.8e-19", "8.8E-19", "8.8E-19"},
      {"0.00025", "0.00025", "0.00025"},
      {"250", "250", "2.5E2"},
      {"1064", "1064", "1.1E3"},
      {"1.2e15", "1.2E15", "1.2E15"},
      {"1e14", "100000000000000", "1E14"},
      {"999999999999999.5", "1E15", "1E15"},
      {"123456789012345.6", "123456789012346", "1.2E14"},
      {"123456.789", "123456.789", "1.2E5"},
      {"1e-5", "0.00001", "0.00001"},
      {"9.9999e-5", "0.000099999", "0.0001"},
      {"9.9999e-6", "9.9999E-6", "0.00001"},
      {"1e-6", "1E-6", "1E-6"},
      {"1.5e-7", "1.5E-7", "1.5E-7"},
      {"-0.5", "-0.5", "-0.5"},
      {"0.30000000000000004", "0.3", "0.3"},  // 0.1 + 0.2
      {"1e21", "1E21", "1E21"},
      // Beyond the table: both scaling directions far from the exact range.
      {"1e300", "1E300", "1E300"},
      {"-2.5e-300", "-2.5E-300", "-2.5E-300"},
      {"6.02214076e23", "6.02214076E23", "6E23"},
      {"1.602176634e-19", "1.602176634E-19", "1.6E-19"},
  };
  for (const DecimalCase& c : cases) {
    // NearestDouble builds the expected input independently, by exact rational rounding, so a
    // fault in the parsing cannot hide one in the formatter.
    const std::uint64_t bits = NearestDouble(c.decimal);
    EXPECT_EQ(General(bits), c.general) << c.decimal;
    EXPECT_EQ(Brief(bits), c.brief) << c.decimal;
  }
}

struct BitsCase {
  const char* what;
  std::uint64_t bits;
  const char* general;
  const char* brief;
};

// Both zeros print without a sign. Every NaN prints as "Nan", whether quiet, signalling, negative
// or all ones.
TEST(ReferenceFormat, EdgeCaseTableOfBitPatterns) {
  const BitsCase cases[] = {
      {"2/3", 0x3FE5555555555555, "0.666666666666667", "0.67"},
      {"smallest subnormal", 0x0000000000000001, "4.94065645841247E-324", "4.9E-324"},
      {"largest finite", 0x7FEFFFFFFFFFFFFF, "1.79769313486232E308", "1.8E308"},
      {"+0", 0x0000000000000000, "0", "0"},
      {"-0", 0x8000000000000000, "0", "0"},
      {"quiet NaN", 0x7FF8000000000000, "Nan", "Nan"},
      {"negative quiet NaN", 0xFFF8000000000000, "Nan", "Nan"},
      {"signalling NaN", 0x7FF0000000000001, "Nan", "Nan"},
      {"all ones", 0xFFFFFFFFFFFFFFFF, "Nan", "Nan"},
      {"+inf", kPositiveInfinity, "+Inf", "+Inf"},
      {"-inf", kNegativeInfinity, "-Inf", "-Inf"},
  };
  for (const BitsCase& c : cases) {
    EXPECT_EQ(General(c.bits), c.general) << c.what;
    EXPECT_EQ(Brief(c.bits), c.brief) << c.what;
  }
}

struct BriefCase {
  const char* decimal;
  const char* brief;
};

// Two significant digits: the second-stage rounding, its near-half rule and
// the carries are most visible here.
TEST(ReferenceFormat, BriefRoundingList) {
  const BriefCase cases[] = {
      {"0.7", "0.7"},
      {"1.234", "1.2"},
      {"12.34", "12"},
      {"9.96", "10"},
      {"99.5", "1E2"},
      {"123.4", "1.2E2"},
      {"1234.5", "1.2E3"},
      {"0.999", "1"},
      {"0.125", "0.13"},
      {"0.375", "0.38"},
      {"0.0125", "0.013"},
      {"0.01249999999999", "0.012"},
      {"12499998", "1.3E7"},
      {"12498", "1.2E4"},
      {"12499970", "1.2E7"},
      // Zeros closing the integer part count as digits, so they lengthen
      // the string enough for the near-half rule to look at it.
      {"124980", "1.3E5"},
      {"1249800", "1.2E6"},
      {"1249990", "1.3E6"},
  };
  for (const BriefCase& c : cases) {
    EXPECT_EQ(Brief(NearestDouble(c.decimal)), c.brief) << c.decimal;
  }
}

// Subtracting one from the bits of a positive finite double gives the next smaller double.
TEST(ReferenceFormat, BriefNearHalfRuleOnTheNeighbourBelowATie) {
  // 0.012499999999999999, the double just below the one nearest to 0.0125.
  EXPECT_EQ(Brief(NearestDouble("0.0125") - 1), "0.013");
}

struct SeparatorCase {
  const char* decimal;
  const char* general;
  const char* brief;
};

// Here ',' is the decimal separator and '.' is passed as the other separator character. Negative
// zero still prints without a sign.
TEST(ReferenceFormat, CommaAsDecimalSeparator) {
  const SeparatorCase cases[] = {
      {"0.5", "0,5", "0,5"},
      {"-1234.5", "-1234,5", "-1,2E3"},
      {"1.5e20", "1,5E20", "1,5E20"},
      {"-0", "0", "0"},
  };
  for (const SeparatorCase& c : cases) {
    const std::uint64_t bits = NearestDouble(c.decimal);
    EXPECT_EQ(General(bits, ',', '.'), c.general) << c.decimal;
    EXPECT_EQ(Brief(bits, ',', '.'), c.brief) << c.decimal;
  }
}

TEST(ReferenceFormat, MinusSignGoesOnlyBeforeZeroLikeTexts) {
  // The rule looks at the characters, not at the value: a separator that is a
  // digit makes the sign vanish from a non-zero value too.
  EXPECT_EQ(General(NearestDouble("-1"), '.', '1'), "1");
  EXPECT_EQ(General(NearestDouble("-1"), '.', ','), "-1");
  EXPECT_EQ(General(NearestDouble("-1e-7"), '.', ','), "-1E-7");
  // In "10" every character is either the '1' passed as the separator or a zero, so the text loses
  // its sign. "20" contains a '2', so it keeps the sign.
  EXPECT_EQ(General(NearestDouble("-10"), '.', '1'), "10");
  EXPECT_EQ(General(NearestDouble("-20"), '.', '1'), "-20");
}

// ---------------------------------------------------- both forms, traced

struct TwoFormCase {
  const char* decimal;   // the double nearest to it, given in both forms
  const char* binary64;  // R = 17
  const char* extended;  // R = 21
};

// Each row widens one double once and formats it twice, so the differing last digit comes from R
// alone.
TEST(ReferenceFormat, FirstStageDependsOnTheForm) {
  const TwoFormCase cases[] = {
      {"1.967657742215285", "1.96765774221529", "1.96765774221528"},
      {"2393.870022622235", "2393.87002262224", "2393.87002262223"},
  };
  for (const TwoFormCase& c : cases) {
    const RefBits widened = WidenBinary64(NearestDouble(c.decimal));
    EXPECT_EQ(ReferenceFormat(widened, 17, 15, '.', ','), c.binary64) << c.decimal;
    EXPECT_EQ(GeneralExtended(widened), c.extended) << c.decimal;
  }
}

// ---------------------------------------------------------------- extended

struct ExtendedCase {
  const char* what;
  RefBits x;
  const char* general;
};

// These are 80-bit extended encodings with an explicit integer bit. A pseudo-infinity prints as an
// infinity, pseudo-NaNs and unnormals print as "Nan", and a pseudo-denormal prints the value of
// the smallest normal.
TEST(ReferenceFormat, ExtendedEncodings) {
  const ExtendedCase cases[] = {
      {"1/3", NearestExtendedOfRatio(1, 3), "0.333333333333333"},
      {"2/3", NearestExtendedOfRatio(2, 3), "0.666666666666667"},
      {"+inf", {0x7FFF, 0x8000000000000000}, "+Inf"},
      {"-inf", {0xFFFF, 0x8000000000000000}, "-Inf"},
      {"quiet NaN", {0x7FFF, 0xC000000000000000}, "Nan"},
      {"negative quiet NaN", {0xFFFF, 0xC000000000000000}, "Nan"},
      {"pseudo-infinity", {0x7FFF, 0x0000000000000000}, "+Inf"},
      {"negative pseudo-infinity", {0xFFFF, 0x0000000000000000}, "-Inf"},
      {"pseudo-NaN", {0x7FFF, 0x0000000000000001}, "Nan"},
      {"unnormal", {0x3FFF, 0x4000000000000000}, "Nan"},
      {"unnormal with zero significand", {0x3FFF, 0x0000000000000000}, "Nan"},
      {"negative unnormal", {0xC000, 0x7FFFFFFFFFFFFFFF}, "Nan"},
      {"+0", {0x0000, 0}, "0"},
      {"-0", {0x8000, 0}, "0"},
      {"smallest subnormal", {0x0000, 0x0000000000000001}, "3.64519953188247E-4951"},
      {"negative smallest subnormal", {0x8000, 0x0000000000000001}, "-3.64519953188247E-4951"},
      {"smallest normal", {0x0001, 0x8000000000000000}, "3.36210314311209E-4932"},
      {"pseudo-denormal of the same value", {0x0000, 0x8000000000000000}, "3.36210314311209E-4932"},
      {"largest finite", {0x7FFE, 0xFFFFFFFFFFFFFFFF}, "1.18973149535723E4932"},
      {"one", {0x3FFF, 0x8000000000000000}, "1"},
      {"2^64", {0x403F, 0x8000000000000000}, "1.84467440737096E19"},
  };
  for (const ExtendedCase& c : cases) {
    EXPECT_EQ(GeneralExtended(c.x), c.general) << c.what;
  }
}

// ---------------------------------------------------------------- widening

struct WidenCase {
  const char* what;
  std::uint64_t binary64;
  RefBits extended;
};

// The exponent is rebiased from 0x3FF to 0x3FFF, and the fraction moves 11 bits left under a set
// integer bit. Subnormals are normalised: 2^-1074 gets the field 16383 − 1074 = 0x3BCD. The
// payload 0x8000000000123 becomes 0xC000000000091800, and the signalling NaN keeps its quiet bit
// clear.
TEST(WidenBinary64, KeepsValueSignAndPayload) {
  const WidenCase cases[] = {
      {"+0", 0x0000000000000000, {0x0000, 0}},
      {"-0", 0x8000000000000000, {0x8000, 0}},
      {"one", 0x3FF0000000000000, {0x3FFF, 0x8000000000000000}},
      {"-1.5", 0xBFF8000000000000, {0xBFFF, 0xC000000000000000}},
      {"largest finite", 0x7FEFFFFFFFFFFFFF, {0x43FE, 0xFFFFFFFFFFFFF800}},
      {"smallest normal 2^-1022", 0x0010000000000000, {0x3C01, 0x8000000000000000}},
      {"largest subnormal", 0x000FFFFFFFFFFFFF, {0x3C00, 0xFFFFFFFFFFFFF000}},
      {"smallest subnormal 2^-1074", 0x0000000000000001, {0x3BCD, 0x8000000000000000}},
      {"negative subnormal 3 × 2^-1074", 0x8000000000000003, {0xBBCE, 0xC000000000000000}},
      {"+inf", kPositiveInfinity, {0x7FFF, 0x8000000000000000}},
      {"-inf", kNegativeInfinity, {0xFFFF, 0x8000000000000000}},
      {"quiet NaN", 0x7FF8000000000000, {0x7FFF, 0xC000000000000000}},
      {"NaN with payload", 0xFFF8000000000123, {0xFFFF, 0xC000000000091800}},
      {"signalling NaN", 0x7FF0000000000001, {0x7FFF, 0x8000000000000800}},
  };
  for (const WidenCase& c : cases) {
    EXPECT_EQ(WidenBinary64(c.binary64), c.extended) << c.what;
  }
}

}  // namespace
}  // namespace raylith::reference

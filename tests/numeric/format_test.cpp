/*
 * Checks FormatGeneral, which writes up to 15 significant digits and picks fixed or E notation by
 * magnitude, and FormatBrief, which writes two significant digits with ties up. Both take the
 * separators from a NumberFormatSettings. A long double first passes through a 21-digit stage, so
 * the same value as double and as long double can differ in the last digit. NaNs print as Nan
 * whatever their sign, infinities as +Inf or -Inf, and negative zero prints as 0.
 */
#include "raylith/numeric/format.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "raylith/numeric/number_format.h"

namespace raylith {
namespace {

// A value with its expected text under each rule; one shared table checks both formatters, and
// FormatBrief switches to E notation well before FormatGeneral does.
struct BothRules {
  double value;
  const char* general;
  const char* brief;
};

// Each value is the double nearest to the decimal written.
const BothRules kBothRules[] = {
    {8.8e-19, "8.8E-19", "8.8E-19"},
    {0.00025, "0.00025", "0.00025"},
    {250, "250", "2.5E2"},
    {1064, "1064", "1.1E3"},
    {1.2e15, "1.2E15", "1.2E15"},
    {1e14, "100000000000000", "1E14"},
    {999999999999999.5, "1E15", "1E15"},
    {123456789012345.6, "123456789012346", "1.2E14"},
    {123456.789, "123456.789", "1.2E5"},
    {1e-5, "0.00001", "0.00001"},
    {9.9999e-5, "0.000099999", "0.0001"},
    {9.9999e-6, "9.9999E-6", "0.00001"},
    {1e-6, "1E-6", "1E-6"},
    {1.5e-7, "1.5E-7", "1.5E-7"},
    {-0.5, "-0.5", "-0.5"},
    {0.1 + 0.2, "0.3", "0.3"},
    {2.0 / 3.0, "0.666666666666667", "0.67"},
    {1e21, "1E21", "1E21"},
    {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324", "4.9E-324"},
    {std::numeric_limits<double>::max(), "1.79769313486232E308", "1.8E308"},
    {0.0, "0", "0"},
    {-0.0, "0", "0"},
    {std::numeric_limits<double>::quiet_NaN(), "Nan", "Nan"},
    {-std::numeric_limits<double>::quiet_NaN(), "Nan", "Nan"},
    {std::numeric_limits<double>::infinity(), "+Inf", "+Inf"},
    {-std::numeric_limits<double>::infinity(), "-Inf", "-Inf"},
    // Around the notation boundaries and the first range (4 ≤ |x| < 2^126).
    {99999.5, "99999.5", "1E5"},
    {99.49, "99.49", "99"},
    {99.5, "99.5", "1E2"},
    {0x1p126, "8.50705917302346E37", "8.5E37"},
    {0x1.fffffffffffffp125, "8.50705917302346E37", "8.5E37"},
    {4.0, "4", "4"},
    {0x1.fffffffffffffp1, "4", "4"},
    {1e15, "1E15", "1E15"},
    {999999999999999.0, "999999999999999", "1E15"},
    {0.000099999999999999995, "0.0001", "0.0001"},
};

// A point as decimal separator and a comma for thousands; no expected text in the table contains a
// thousands separator.
TEST(FormatGeneralBinary64, TableOfValues) {
  constexpr NumberFormatSettings nf{'.', ','};
  for (const BothRules& c : kBothRules) {
    EXPECT_EQ(FormatGeneral(c.value, nf), c.general) << std::hexfloat << c.value;
    EXPECT_EQ(FormatBrief(c.value, nf), c.brief) << std::hexfloat << c.value;
  }
}

// In the near-half rows, the two kept digits are followed by 4 and then by 9s. The digit that ends
// the run decides: 124989 and 12499998 round up, while 124979 and 12499970 do not. The five-digit
// 12499 is too short for the rule and rounds down.
TEST(FormatBrief, TwoDigitsWithTiesUpAndTheNearHalfRule) {
  constexpr NumberFormatSettings nf{'.', ','};
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.7, "0.7"},
      {1.234, "1.2"},
      {12.34, "12"},
      {9.96, "10"},
      {99.5, "1E2"},
      {123.4, "1.2E2"},
      {1234.5, "1.2E3"},
      {0.999, "1"},
      {0.125, "0.13"},
      {0.375, "0.38"},
      {0.0125, "0.013"},
      {0.012499999999999999, "0.013"},
      {0.01249999999999, "0.012"},
      {12499998, "1.3E7"},
      {12498, "1.2E4"},
      {12499970, "1.2E7"},
      // The near-half rule needs L ≥ D + 4: five digits are not enough.
      {12499, "1.2E4"},
      {124999, "1.3E5"},
      {124989, "1.3E5"},
      {124979, "1.2E5"},
      {124899, "1.2E5"},
      {-12499998, "-1.3E7"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatBrief(c.value, nf), c.text) << std::hexfloat << c.value;
}

TEST(FormatGeneralExtended, TwentyOneDigitFirstStage) {
  constexpr NumberFormatSettings nf{'.', ','};
  // The long double 1/3 and 2/3 print the same 15 digits as the doubles in the table.
  EXPECT_EQ(FormatGeneral(1.0L / 3.0L, nf), "0.333333333333333");
  EXPECT_EQ(FormatGeneral(2.0L / 3.0L, nf), "0.666666666666667");
  // The same doubles, once in each form: the first stage decides the last digit.
  EXPECT_EQ(FormatGeneral(1.967657742215285, nf), "1.96765774221529");
  EXPECT_EQ(FormatGeneral(static_cast<long double>(1.967657742215285), nf), "1.96765774221528");
  EXPECT_EQ(FormatGeneral(2393.870022622235, nf), "2393.87002262224");
  EXPECT_EQ(FormatGeneral(static_cast<long double>(2393.870022622235), nf), "2393.87002262223");
  // 1.000007614413124986995…E-6: the 21-digit stage carries to …312498 7,
  // and the near-half rule (4, 9, then 8) rounds that up.
  EXPECT_EQ(FormatGeneral(FromBits({0x3feb, 0x8637ffffd1bdeb00ULL}), nf), "1.00000761441313E-6");
  // The same bits converted to double lose their low significand bits first, and that value prints
  // one unit lower in the 15th digit.
  EXPECT_EQ(FormatGeneral(static_cast<double>(FromBits({0x3feb, 0x8637ffffd1bdeb00ULL})), nf), "1.00000761441312E-6");
  EXPECT_EQ(FormatGeneral(std::numeric_limits<long double>::infinity(), nf), "+Inf");
  EXPECT_EQ(FormatGeneral(-std::numeric_limits<long double>::infinity(), nf), "-Inf");
  EXPECT_EQ(FormatGeneral(std::numeric_limits<long double>::quiet_NaN(), nf), "Nan");
  // The long double extremes print in E notation with four-digit exponents.
  EXPECT_EQ(FormatGeneral(std::numeric_limits<long double>::max(), nf), "1.18973149535723E4932");
  EXPECT_EQ(FormatGeneral(std::numeric_limits<long double>::denorm_min(), nf), "3.64519953188247E-4951");
  EXPECT_EQ(FormatGeneral(-0.0L, nf), "0");
}

// These encodings are not ordinary numbers. Unnormals and pseudo-NaNs print as Nan,
// pseudo-infinities print as signed Inf, and the pseudo-denormal prints the same value as the
// smallest normal with exponent 1.
TEST(FormatGeneralExtended, EncodingsThatAreNoNumber) {
  constexpr NumberFormatSettings nf{'.', ','};
  const struct {
    ExtendedBits bits;
    const char* text;
  } cases[] = {
      {{0x3fff, 0x4000000000000000ULL}, "Nan"},   // unnormal: leading bit clear
      {{0xbfff, 0x0000000000000000ULL}, "Nan"},   // unnormal zero
      {{0x7fff, 0x0000000000000000ULL}, "+Inf"},  // pseudo-infinity
      {{0xffff, 0x0000000000000000ULL}, "-Inf"},
      {{0x7fff, 0x4000000000000000ULL}, "Nan"},                     // pseudo-NaN
      {{0x7fff, 0x8000000000000001ULL}, "Nan"},                     // signalling NaN
      {{0xffff, 0xC000000000000000ULL}, "Nan"},                     // the default NaN
      {{0x0000, 0x8000000000000000ULL}, "3.36210314311209E-4932"},  // pseudo-denormal = 2^-16382
      {{0x0001, 0x8000000000000000ULL}, "3.36210314311209E-4932"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatGeneral(FromBits(c.bits), nf), c.text) << std::hex << c.bits.sign_exponent;
}

TEST(FormatSeparators, CommaLocale) {
  constexpr NumberFormatSettings nf{',', '.'};
  EXPECT_EQ(FormatGeneral(0.5, nf), "0,5");
  // Only the decimal separator changes; no thousands separator is inserted, even into 1234.
  EXPECT_EQ(FormatGeneral(-1234.5, nf), "-1234,5");
  EXPECT_EQ(FormatGeneral(1.5e20, nf), "1,5E20");
  EXPECT_EQ(FormatBrief(1.5e20, nf), "1,5E20");
  EXPECT_EQ(FormatGeneral(static_cast<long double>(1.5e20), nf), "1,5E20");
}

TEST(FormatSeparators, MinusBeforeOnlyZerosAndPunctuationIsDropped) {
  // With a digit as the thousands separator (no real locale has one) the
  // negative-zero rule reaches further than zero itself.
  constexpr NumberFormatSettings nf{'.', '5'};
  // After the minus, "0.5" holds only zeros and separators when '5' is the thousands separator, so
  // the minus goes; "5E-10" keeps it because 'E' and '1' are neither zeros nor separators.
  EXPECT_EQ(FormatGeneral(-0.5, nf), "0.5");
  EXPECT_EQ(FormatGeneral(-5e5, nf), "500000");
  EXPECT_EQ(FormatGeneral(-5e-10, nf), "-5E-10");
  EXPECT_EQ(FormatGeneral(-0.25, nf), "-0.25");
}

}  // namespace
}  // namespace raylith

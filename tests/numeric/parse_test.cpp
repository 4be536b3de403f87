/*
 * Checks ParseDecimal, which reads text into an Extended under a NumberFormatSettings and throws
 * EConvertError quoting the text when it fails. Accepted results are compared bit for bit through
 * ExtendedBits. Surrounding whitespace is trimmed and a sign is optional; a point or exponent may
 * lack digits, and inf and nan are matched in any case. Exponents beyond the range saturate to
 * signed infinity or zero. Significant digits are rounded at the 29th.
 */
#include "raylith/numeric/parse.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "raylith/numeric/errors.h"
#include "raylith/numeric/number_format.h"

namespace raylith {
namespace {

constexpr ExtendedBits kPlusZero{0x0000, 0};
constexpr ExtendedBits kMinusZero{0x8000, 0};
constexpr ExtendedBits kPlusInf{0x7fff, 0x8000000000000000ULL};
constexpr ExtendedBits kMinusInf{0xffff, 0x8000000000000000ULL};
// The sign bit is set: every NaN text, "+nAn" included, must produce this one default NaN.
constexpr ExtendedBits kDefaultNaN{0xffff, 0xC000000000000000ULL};

// Lets rows name their expected bits by a long double literal instead of raw words.
ExtendedBits Bits(long double v) { return BitsOf(v); }

// Returns the message of the EConvertError, or "(accepted)" when parsing succeeds, so a wrong
// acceptance fails the comparison instead of passing. Other exception types are not caught here.
std::string ConvertMessage(const std::string& text, const NumberFormatSettings& format) {
  try {
    ParseDecimal(text, format);
  } catch (const EConvertError& e) {
    return e.Message();
  }
  return "(accepted)";
}

struct Accepted {
  std::string text;
  ExtendedBits bits;
};

TEST(ParseDecimal, AcceptedTexts) {
  constexpr NumberFormatSettings nf{'.', ','};
  // ".", "e5" and "-." give signed zero, since missing digits count as zero, and "1e+" gives 1.
  // 0.1 = 1.6 × 2^-4, hence exponent 0x3ffb and a significand of repeating 1100 bits rounded up to
  // …CD. 1.19e4932 exceeds the largest value, about 1.1897e4932, while 3.6e-4951 rounds to the
  // smallest subnormal 2^-16445.
  const Accepted cases[] = {
      {"1.5", Bits(1.5L)},
      {" 1.5 ", Bits(1.5L)},
      {"\t2\n", Bits(2.0L)},
      {".", kPlusZero},
      {"e5", kPlusZero},
      {"-.", kMinusZero},
      {"-0", kMinusZero},
      {"1.", Bits(1.0L)},
      {".5", Bits(0.5L)},
      {"1.e5", Bits(100000.0L)},
      {"1e+", Bits(1.0L)},
      {"1e-", Bits(1.0L)},
      {" -1", Bits(-1.0L)},
      {"nan ", kDefaultNaN},
      {"Inf", kPlusInf},
      {"inf", kPlusInf},
      {"+INF", kPlusInf},
      {"-inf", kMinusInf},
      {"NaN", kDefaultNaN},
      {"-nan", kDefaultNaN},
      {"+nAn", kDefaultNaN},
      {std::string(300, ' ') + "7", Bits(7.0L)},
      {"1e22", Bits(0x1.0f0cf064dd592p+73L)},  // 10^22 is exact
      {"0.1", {0x3ffb, 0xCCCCCCCCCCCCCCCDULL}},
      {"1.19e4932", kPlusInf},
      {"3e4932", kPlusInf},
      {"1e99999", kPlusInf},
      {"-1e99999", kMinusInf},
      {"1e-4951", kPlusZero},
      {"-1e-4951", kMinusZero},
      {"3.6e-4951", {0x0000, 1}},
      {"0e99999", kPlusZero},
      {"1e999999999999", kPlusInf},
      {"1e-999999999999", kPlusZero},
  };
  for (const Accepted& c : cases) {
    SCOPED_TRACE(c.text);
    ExtendedBits got;
    ASSERT_NO_THROW(got = ParseDecimal(c.text, nf).Bits());
    EXPECT_EQ(got.sign_exponent, c.bits.sign_exponent);
    EXPECT_EQ(got.significand, c.bits.significand);
  }
  // 1e4932 is still below the largest value, so it stays normal rather than saturating.
  EXPECT_EQ(Classify(ParseDecimal("1e4932", nf).Bits()), ExtendedClass::kNormal);
  EXPECT_EQ(Classify(ParseDecimal("1e400", nf).Bits()), ExtendedClass::kNormal);
}

TEST(ParseDecimal, SignificantDigitsAndTheirRounding) {
  constexpr NumberFormatSettings nf{'.', ','};
  const struct {
    const char* text;
    const char* same_as;
  } cases[] = {
      // The 29th significant digit rounds N, ties to even.
      {"10000000000000000000000000005", "1e28"},
      {"10000000000000000000000000015", "1000000000000000000000000002e1"},
      {"100000000000000000000000000050000001", "1000000000000000000000000001e8"},
      {"1000000000000000000000000000.5", "1e27"},
      {"1000000000000000000000000001.5", "1000000000000000000000000002"},
      {"99999999999999999999999999995", "1e29"},
      // Zeros before the first significant digit only move the exponent.
      {"0.000000000000000000000000000000000000001", "1e-39"},
      {"000123.4500", "12345e-2"},
      {"0.00012345678901234567890123456789", "1234567890123456789012345679e-31"},
  };
  // Each pair must agree bit for bit. 5 as the 29th digit is a tie to even when nothing follows,
  // but any later nonzero digit, as in …50000001, rounds up.
  for (const auto& c : cases) EXPECT_EQ(ParseDecimal(c.text, nf).Bits(), ParseDecimal(c.same_as, nf).Bits()) << c.text;
}

TEST(ParseDecimal, RejectedTextsQuoteTheTextExactly) {
  constexpr NumberFormatSettings nf{'.', ','};
  const std::string rejected[] = {
      "1,5",
      "1,000.5",
      "1 000",
      "",
      " 1,5 ",
      "1e",
      "1.5.2",
      "1e+5x",
      "1d3",
      "0x1A",
      "$10",
      "-",
      "+",
      "- 1",
      "+-1",
      "Infinity",
      "in",
      "e",
      "-e",
      "1e5.",
      "1e 5",
      "\xa0"
      "1",
      std::string(256, '1'),
      std::string("1\0", 2) + "2",
  };
  // A thousands separator is rejected anywhere in the text. The whole word "Infinity" is rejected,
  // while a bare 'e' is accepted only when digits follow it. The message must quote the text byte
  // for byte, embedded NUL included.
  for (const std::string& text : rejected)
    EXPECT_EQ(ConvertMessage(text, nf), "\"" + text + "\" is an invalid float") << text;
}

TEST(ParseDecimal, LengthLimitAppliesAfterTrimming) {
  constexpr NumberFormatSettings nf{'.', ','};
  EXPECT_NO_THROW(ParseDecimal(std::string(255, '9'), nf));
  EXPECT_NO_THROW(ParseDecimal("  " + std::string(255, '9') + "\n", nf));
  EXPECT_THROW(ParseDecimal(std::string(256, '9'), nf), EConvertError);
  // The limit of 255 characters counts the sign but not the trimmed whitespace.
  EXPECT_THROW(ParseDecimal("-" + std::string(255, '9'), nf), EConvertError);
}

TEST(ParseDecimal, ErrorIsAConvertErrorAndAnException) {
  constexpr NumberFormatSettings nf{'.', ','};
  try {
    ParseDecimal("abc", nf);
    FAIL() << "abc accepted";
  } catch (const Exception& e) {
    // The error must be catchable as the Exception base and still be an EConvertError underneath.
    EXPECT_NE(dynamic_cast<const EConvertError*>(&e), nullptr);
    EXPECT_EQ(e.Message(), "\"abc\" is an invalid float");
  }
}

TEST(ParseDecimal, CommaAsDecimalSeparator) {
  constexpr NumberFormatSettings nf{',', '.'};
  EXPECT_EQ(ParseDecimal("1,5", nf).Bits(), Bits(1.5L));
  EXPECT_EQ(ParseDecimal("-1,5E3", nf).Bits(), Bits(-1500.0L));
  EXPECT_THROW(ParseDecimal("1.5", nf), EConvertError);
  // A second decimal separator is rejected.
  EXPECT_THROW(ParseDecimal("1,5,6", nf), EConvertError);
}

TEST(ParseDecimal, SpaceAsThousandsSeparatorIsFoundBeforeTrimming) {
  constexpr NumberFormatSettings nf{',', ' '};
  EXPECT_EQ(ParseDecimal("1,5", nf).Bits(), Bits(1.5L));
  // A space thousands separator is found before trimming, so a leading or trailing space rejects
  // the text rather than being trimmed.
  EXPECT_THROW(ParseDecimal(" 1,5", nf), EConvertError);
  EXPECT_THROW(ParseDecimal("1,5 ", nf), EConvertError);
}

TEST(ParseDecimal, SameCharacterForBothSeparatorsSkipsTheThousandsCheck) {
  constexpr NumberFormatSettings nf{'.', '.'};
  // With both separators '.', the thousands check is skipped so '.' still reads as the decimal
  // point.
  EXPECT_EQ(ParseDecimal("1.5", nf).Bits(), Bits(1.5L));
}

TEST(ParseDecimal, SubnormalAndRangeEdges) {
  constexpr NumberFormatSettings nf{'.', ','};
  // The largest extended number and the smallest normal one, written out.
  EXPECT_EQ(ParseDecimal("1.18973149535723176502e4932", nf).Bits(), Bits(std::numeric_limits<long double>::max()));
  EXPECT_EQ(ParseDecimal("3.36210314311209350626e-4932", nf).Bits(), Bits(std::numeric_limits<long double>::min()));
  EXPECT_EQ(ParseDecimal("1.8225997659412373e-4951", nf).Bits(),
            (ExtendedBits{0, 0}));  // half of 2^-16445: tie to even
  // Just above half of 2^-16445, so this rounds up to the smallest subnormal.
  EXPECT_EQ(ParseDecimal("1.83e-4951", nf).Bits(), (ExtendedBits{0, 1}));
}

}  // namespace
}  // namespace raylith

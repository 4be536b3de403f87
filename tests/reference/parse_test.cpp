#include <gmpxx.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "nearest_binary.h"
#include "reference_conversions.h"

namespace raylith::reference {
namespace {

using testing::NearestExtended;

constexpr std::uint64_t kLead = 0x8000000000000000;

constexpr RefBits kZero{0x0000, 0};
constexpr RefBits kNegativeZero{0x8000, 0};
constexpr RefBits kInfinity{0x7FFF, kLead};
constexpr RefBits kNegativeInfinity{0xFFFF, kLead};
constexpr RefBits kNaN{0xFFFF, 0xC000000000000000};
constexpr RefBits kOne{0x3FFF, kLead};
constexpr RefBits kMinusOne{0xBFFF, kLead};
constexpr RefBits kHalf{0x3FFE, kLead};
constexpr RefBits kOneAndAHalf{0x3FFF, 0xC000000000000000};
constexpr RefBits kTwo{0x4000, kLead};
constexpr RefBits kFive{0x4001, 0xA000000000000000};
constexpr RefBits kSeven{0x4001, 0xE000000000000000};
constexpr RefBits kHundredThousand{0x400F, 0xC350000000000000};
constexpr RefBits kMinus1500{0xC009, 0xBB80000000000000};

// std::nullopt: the text must fail.
struct ParseCase {
  std::string text;
  std::optional<RefBits> expected;
  char decimal_separator = '.';
  char thousands_separator = ',';
};

void ExpectCases(const std::vector<ParseCase>& cases) {
  for (const ParseCase& c : cases) {
    const RefParse got = ReferenceParse(c.text, c.decimal_separator, c.thousands_separator);
    const std::string shown =
        "\"" + c.text + "\" with '" + c.decimal_separator + "' and '" + c.thousands_separator + "'";
    if (!c.expected) {
      EXPECT_FALSE(got.ok) << shown << " should fail";
      continue;
    }
    ASSERT_TRUE(got.ok) << shown << " should be accepted";
    EXPECT_EQ(got.bits, *c.expected) << shown;
  }
}

// The bits of a text that must parse.
RefBits Accepted(const std::string& text) {
  const RefParse got = ReferenceParse(text, '.', ',');
  EXPECT_TRUE(got.ok) << text;
  return got.bits;
}

TEST(ReferenceParse, GrammarAndSeparatorTable) {
  ExpectCases({
      {"1.5", kOneAndAHalf},
      {" 1.5 ", kOneAndAHalf},
      {"\t2\n", kTwo},
      {"\x01"
       "5\x1F",
       kFive},
      {"1,5", std::nullopt},
      {"1,000.5", std::nullopt},
      {"1 000", std::nullopt},
      {"", std::nullopt},
      {" 1,5 ", std::nullopt},
      {".", kZero},
      {"e5", kZero},
      {"-e5", kNegativeZero},
      {"-.", kNegativeZero},
      {"-0", kNegativeZero},
      {"1.", kOne},
      {".5", kHalf},
      {"+.5", kHalf},
      {"1.e5", kHundredThousand},
      {"1E5", kHundredThousand},
      {"1e+", kOne},
      {"1e-", kOne},
      {"1e", std::nullopt},
      {"e", std::nullopt},
      {".e", std::nullopt},
      {"1.5.2", std::nullopt},
      {"1e+5x", std::nullopt},
      {"1e5.0", std::nullopt},
      {"1e+-5", std::nullopt},
      {"1d3", std::nullopt},
      {"0x1A", std::nullopt},
      {"$10", std::nullopt},
      {"-", std::nullopt},
      {"+", std::nullopt},
      {"- 1", std::nullopt},
      {"+-1", std::nullopt},
      {" -1", kMinusOne},
      {"1\xA0", std::nullopt},  // a no-break space is not trimmed
      {"Inf", kInfinity},
      {"inf", kInfinity},
      {"+INF", kInfinity},
      {"-inf", kNegativeInfinity},
      {"NaN", kNaN},
      {"-nan", kNaN},
      {"+nAN", kNaN},
      {"nan\n", kNaN},
      {"Infinity", std::nullopt},
      {"in", std::nullopt},
      {"-infe", std::nullopt},
      {std::string(300, ' ') + "7", kSeven},
      {std::string(255, '1'), Accepted("1111111111111111111111111111e227")},
      {" " + std::string(255, '1') + " ", Accepted("1111111111111111111111111111e227")},
      {std::string(256, '1'), std::nullopt},
      {"+" + std::string(255, '1'), std::nullopt},
      // "," as decimal separator, "." as thousands separator.
      {"1,5", kOneAndAHalf, ',', '.'},
      {"-1,5E3", kMinus1500, ',', '.'},
      {"1.5", std::nullopt, ',', '.'},
      {"1,5,6", std::nullopt, ',', '.'},
      // A space as thousands separator is found before the ends are trimmed.
      {"1,5", kOneAndAHalf, ',', ' '},
      {" 1,5", std::nullopt, ',', ' '},
      {"1,5 ", std::nullopt, ',', ' '},
      {"1,5", kOneAndAHalf, ',', '\xA0'},
      {"1,5\xA0", std::nullopt, ',', '\xA0'},
      // One character for both: the thousands check is skipped.
      {"1.5", kOneAndAHalf, '.', '.'},
      {"1,5", kOneAndAHalf, ',', ','},
      {"1.5", std::nullopt, ',', ','},
  });
}

TEST(ReferenceParse, ExponentClampsAndExtremes) {
  ExpectCases({
      {"1e4932", NearestExtended("1e4932")},
      {"1.18973149535723176502e4932", RefBits{0x7FFE, 0xFFFFFFFFFFFFFFFF}},
      {"1.19e4932", kInfinity},
      {"3e4932", kInfinity},
      {"1e99999", kInfinity},
      {"1e100000", kInfinity},
      {"-1e100000", kNegativeInfinity},
      {"1e" + std::string(253, '9'), kInfinity},
      {"1e9999", kInfinity},
      {"1e-4951", kZero},
      {"-1e-4951", kNegativeZero},
      {"3.6e-4951", RefBits{0x0000, 1}},
      {"-3.6e-4951", RefBits{0x8000, 1}},
      {"1e-9999", kZero},
      {"1e-100000", kZero},
      {"-1e-99999", kNegativeZero},
      {"1e-" + std::string(252, '9'), kZero},
      // A zero mantissa wins over an exponent that clamps upwards.
      {"0e100000", kZero},
      {"-0e100000", kNegativeZero},
      {"0.0001e10003", kInfinity},
  });
}

TEST(ReferenceParse, EverydayTextsGiveTheNearestExtended) {
  for (const char* text : {"0.1", "1e22", "1e27", "1e28", "1e38", "1e-39", "1e400", "1.5", "123456.789",
                           "2393.870022622235", "1.967657742215285", "6.02214076e23", "1.602176634e-19", "8.8e-19",
                           "3.1415926", "-2.5e-7", "0.00025", "299792458", "-0.3"}) {
    EXPECT_EQ(Accepted(text), NearestExtended(text)) << text;
  }
}

TEST(ReferenceParse, HandCheckedValues) {
  ExpectCases({
      {"0.1", RefBits{0x3FFB, 0xCCCCCCCCCCCCCCCD}},
      // 10^22 = 2^22 × 5^22, and 5^22 needs only 52 bits.
      {"1e22", RefBits{0x4048, 0x878678326EAC9000}},
  });
}

// Texts that differ only in where the digits stand must give the same N and
// the same effective exponent, whatever the mantissa and exponent look like.
TEST(ReferenceParse, PositionBookkeeping) {
  const std::pair<std::string, std::string> same[] = {
      {"0.000000000000000000000000000000000000001234", "1234e-42"},
      {"000000000000000000000000000000000000012.5", "125e-1"},
      {"1234567890123456789012345678901234567890", "1234567890123456789012345679e12"},
      {"12345678901234567890123456789012345.5", "1234567890123456789012345679e7"},
      {"0.00001234567890123456789012345678901", "1234567890123456789012345679e-32"},
      {"1234567890123456789012345678.9e-28", "1234567890123456789012345679e-28"},
      {"1" + std::string(40, '0') + "e-40", "1"},
      {"0.5e1", "5"},
      {"1e000000000000000000001", "1e1"},
      {"1e-0000000005", "1e-5"},
      {"9999999999999999999999999999.5", "1e28"},
  };
  for (const auto& [text, equivalent] : same) {
    EXPECT_EQ(Accepted(text), Accepted(equivalent)) << text << " vs " << equivalent;
  }
}

std::string Decimal(const mpz_class& v) { return v.get_str(); }

// 28-digit integers halfway between two extended numbers near 2^92, where a
// change of one in N decides the rounding to 64 bits.
TEST(ReferenceParse, LaterDigitsRoundNTiesToEven) {
  const mpz_class two92 = mpz_class(1) << 92;
  // Halfway between significands 2^63 (even) and 2^63 + 1.
  const mpz_class tie_down = two92 + (mpz_class(1) << 28);
  // Halfway between significands 2^63 + 1 and 2^63 + 2 (even).
  const mpz_class tie_up = two92 + 3 * (mpz_class(1) << 28);
  constexpr std::uint16_t kField = 0x3FFF + 92;
  ASSERT_EQ(Decimal(tie_down).size(), 28u);

  ExpectCases({
      {Decimal(tie_down), RefBits{kField, kLead}},
      {Decimal(tie_down) + ".4999", RefBits{kField, kLead}},
      {Decimal(tie_down) + ".5", RefBits{kField, kLead}},  // N is even: it stays
      {Decimal(tie_down) + ".5000000001", RefBits{kField, kLead + 1}},
      {Decimal(tie_down) + ".6", RefBits{kField, kLead + 1}},
      {Decimal(tie_up - 1) + ".5", RefBits{kField, kLead + 2}},  // N is odd: it becomes the tie
      {Decimal(tie_up - 1) + ".4999999", RefBits{kField, kLead + 1}},
  });
}

// The text of (2^64 − k) × 2^−16446 to 40 significant digits: just below the
// smallest normal number, where the last rounding is to a subnormal.
std::string JustBelowSmallestNormal(unsigned k) {
  const long places = 4932 + 40;
  mpz_class ten_places;
  mpz_ui_pow_ui(ten_places.get_mpz_t(), 10, places);
  const mpz_class scaled = (((mpz_class(1) << 64) - k) * ten_places) >> 16446;
  return scaled.get_str() + "e-" + std::to_string(places);
}

TEST(ReferenceParse, SubnormalRounding) {
  ExpectCases({
      // Rounds up to 2^63 as a subnormal: stored as the smallest normal.
      {JustBelowSmallestNormal(1), RefBits{0x0001, kLead}},
      {JustBelowSmallestNormal(3), RefBits{0x0000, 0x7FFFFFFFFFFFFFFE}},
      {JustBelowSmallestNormal(5), RefBits{0x0000, 0x7FFFFFFFFFFFFFFE}},
      {"3.36210314311209350626e-4932", RefBits{0x0001, kLead}},
      // Rounded twice: 554e-4935 is 151770790D8E0B57.7D (hex) subnormal
      // units, nearer to ...57, but the rounding to 64 bits first leaves it
      // exactly halfway, and the tie goes to the even ...58.
      {"554e-4935", RefBits{0x0000, 0x151770790D8E0B58}},
      // Below the smallest normal the spacing is 2^-63 of it: 17 digits land
      // 17 subnormal steps lower.
      {"3.3621031431120935e-4932", NearestExtended("3.3621031431120935e-4932")},
  });
}

}  // namespace
}  // namespace raylith::reference

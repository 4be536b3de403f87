// The fast conversions against their slow big-integer twins, on large seeded
// samples: every bit pattern class, the digit boundaries where rounding
// carries, and texts that stress each acceptance rule. A mismatch prints the
// input so that it can become a fixed case.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "powers_of_ten.h"
#include "raylith/numeric/errors.h"
#include "raylith/numeric/format.h"
#include "raylith/numeric/parse.h"
#include "reference_conversions.h"

namespace raylith {
namespace {

using reference::RefBits;

// One engine with a fixed seed is shared by every test. A test's samples therefore depend on which
// tests drew from it before, so running a filtered subset changes them.
std::mt19937_64& Rng() {
  static std::mt19937_64 rng(0x5eed'1a5e'2026ULL);
  return rng;
}

std::uint64_t Bits64() { return Rng()(); }
// Both bounds are inclusive.
int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(Rng()); }

// Four hex digits of sign and exponent, a colon, then sixteen of significand; 22 bytes with the
// terminator fit the buffer.
std::string Hex(std::uint16_t se, std::uint64_t sig) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%04x:%016llx", se, static_cast<unsigned long long>(sig));
  return buffer;
}

// Compares the three forms for one double; returns false at the first
// mismatch so a broken build does not print a million lines.
bool SameAsReference(double value, const NumberFormatSettings& nf) {
  // The double is widened to the reference's extended layout, then checked in three forms.
  // FormatGeneral and FormatBrief of the double and FormatGeneral of the same value as long double
  // each get the reference's matching arguments. Converting to long double is exact, since long
  // double holds every double.
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
  const RefBits wide = reference::WidenBinary64(bits);
  const std::string general = reference::ReferenceFormat(wide, 17, 15, nf.decimal_separator, nf.thousands_separator);
  const std::string brief = reference::ReferenceFormat(wide, 17, 2, nf.decimal_separator, nf.thousands_separator);
  const std::string widened = reference::ReferenceFormat(wide, 21, 15, nf.decimal_separator, nf.thousands_separator);
  const long double extended = value;
  const std::string got_general = FormatGeneral(value, nf);
  const std::string got_brief = FormatBrief(value, nf);
  const std::string got_widened = FormatGeneral(extended, nf);
  EXPECT_EQ(got_general, general) << "FormatGeneral of the double " << std::hexfloat << value;
  EXPECT_EQ(got_brief, brief) << "FormatBrief of the double " << std::hexfloat << value;
  EXPECT_EQ(got_widened, widened) << "FormatGeneral of the extended " << std::hexfloat << value;
  return got_general == general && got_brief == brief && got_widened == widened;
}

// Formats arbitrary extended bit patterns, including ones that no double widens to.
bool SameAsReference(ExtendedBits bits, const NumberFormatSettings& nf) {
  const std::string expected = reference::ReferenceFormat({bits.sign_exponent, bits.significand}, 21, 15,
                                                          nf.decimal_separator, nf.thousands_separator);
  const std::string got = FormatGeneral(FromBits(bits), nf);
  EXPECT_EQ(got, expected) << "extended " << Hex(bits.sign_exponent, bits.significand);
  return got == expected;
}

// Random bits reach every class in proportion: NaNs, infinities, subnormals and normals.
TEST(FormatAgainstReference, RandomBinary64BitPatterns) {
  const NumberFormatSettings nf{'.', ','};
  for (int i = 0; i < 100000; ++i)
    if (!SameAsReference(std::bit_cast<double>(Bits64()), nf)) return;
}

// Covers each biased exponent except the all-ones one. Each gets zero, the smallest and largest
// fractions, one below the largest, the top fraction bit alone and two random fractions, all in
// both signs.
TEST(FormatAgainstReference, EveryBinary64Exponent) {
  const NumberFormatSettings nf{'.', ','};
  constexpr std::uint64_t kFraction = (1ULL << 52) - 1;
  for (std::uint64_t exponent = 0; exponent < 2047; ++exponent) {
    const std::uint64_t fractions[] = {
        0, 1, kFraction, kFraction - 1, 1ULL << 51, Bits64() & kFraction, Bits64() & kFraction};
    for (std::uint64_t fraction : fractions) {
      const std::uint64_t bits = (exponent << 52) | fraction;
      if (!SameAsReference(std::bit_cast<double>(bits), nf) || !SameAsReference(-std::bit_cast<double>(bits), nf))
        return;
    }
  }
}

TEST(FormatAgainstReference, RandomExtendedBitPatterns) {
  const NumberFormatSettings nf{'.', ','};
  for (int i = 0; i < 100000; ++i) {
    // Case 0 clears the explicit integer bit, case 1 sets every exponent bit, and case 2 zeroes
    // the exponent but keeps the sign. The other five of every eight set the integer bit, so most
    // patterns are normal numbers.
    ExtendedBits bits{static_cast<std::uint16_t>(Bits64()), Bits64()};
    switch (i % 8) {  // favour valid numbers, keep every encoding class in play
      case 0: bits.significand &= ~(1ULL << 63); break;
      case 1: bits.sign_exponent |= 0x7fff; break;
      case 2: bits.sign_exponent &= 0x8000; break;
      default: bits.significand |= 1ULL << 63; break;
    }
    if (!SameAsReference(bits, nf)) return;
  }
}

TEST(FormatAgainstReference, EveryExtendedExponent) {
  const NumberFormatSettings nf{'.', ','};
  // Covers all 32768 exponents, each with the integer bit alone, an all-ones significand and the
  // integer bit over random low bits.
  for (std::uint32_t exponent = 0; exponent <= 0x7fff; ++exponent)
    for (std::uint64_t significand : {std::uint64_t(1) << 63, ~std::uint64_t(0), (std::uint64_t(1) << 63) | Bits64()})
      if (!SameAsReference(ExtendedBits{static_cast<std::uint16_t>(exponent), significand}, nf)) return;
}

// Integers whose digits sit right at the rounding decisions of both stages:
// runs of 9s after a 4 (the near-half rule), a 5 with or without a tail, and
// 9s that carry through the whole string.
TEST(FormatAgainstReference, DigitBoundaries) {
  const NumberFormatSettings nf{'.', ','};
  // Builds a lead digit, up to 15 random digits, a 4 or 9, up to eight copies of one of 9, 0, 4 or
  // 5, and a last random digit; for example "7" "4" "9999" "3" gives 7499993. Truncating to 19
  // digits keeps the number below 10^19, which stoull fits in 64 bits.
  for (int i = 0; i < 60000; ++i) {
    std::string digits = std::to_string(Uniform(1, 9));
    const int lead = Uniform(0, 15);
    for (int k = 0; k < lead; ++k) digits += char('0' + Uniform(0, 9));
    digits += "49999999999999999999"[Uniform(0, 1)];
    digits += std::string(Uniform(0, 8), "9045"[Uniform(0, 3)]);
    digits += char('0' + Uniform(0, 9));
    digits.resize(std::min<std::size_t>(digits.size(), 19));
    const std::uint64_t n = std::stoull(digits);
    const int exponent = Uniform(-1100, 1000);
    // n × 2^exponent spans subnormals to huge values with the same digits shape.
    const double value = std::ldexp(static_cast<double>(n), exponent);
    if (!SameAsReference(value, nf)) return;
    // n itself is checked only below 2^53, where converting it to double is exact.
    if (n < (1ULL << 53) && !SameAsReference(static_cast<double>(n), nf)) return;
    const long double exact = std::ldexp(static_cast<long double>(n), exponent);
    if (!SameAsReference(BitsOf(exact), nf)) return;
  }
}

TEST(FormatAgainstReference, OtherSeparators) {
  // Includes unusual pairs, such as '0' as thousands separator and an apostrophe with 'E'.
  for (auto [ds, ts] : {std::pair{',', '.'}, std::pair{',', ' '}, std::pair{'.', '0'}, std::pair{'\'', 'E'}}) {
    const NumberFormatSettings nf{ds, ts};
    for (int i = 0; i < 5000; ++i)
      if (!SameAsReference(std::bit_cast<double>(Bits64()), nf)) return;
  }
}

// ---- Parsing

std::string RandomDigits(int count) {
  // A count of zero gives an empty string.
  std::string s;
  for (int i = 0; i < count; ++i) s += char('0' + Uniform(0, 9));
  return s;
}

// Numerals that stress the 28-digit limit and its rounding, the exponent
// clamps, and the edges of the extended range.
std::string RandomNumeral() {
  std::string s;
  switch (Uniform(0, 3)) {
    case 0: s += '-'; break;
    case 1: s += '+'; break;
    default: break;
  }
  // Shape 0 is digits alone, possibly none. Shape 1 puts a 5 as the 29th digit, then zeros and
  // sometimes one nonzero digit. The other four shapes always have a point, with optional leading
  // zeros, and either side may be empty, so "." alone can occur.
  const int shape = Uniform(0, 5);
  if (shape == 0) {
    s += RandomDigits(Uniform(0, 40));
  } else if (shape == 1) {  // a 29th digit of 5 with zeros or a tail
    s += RandomDigits(28);
    s += '5';
    s += std::string(Uniform(0, 10), '0');
    if (Uniform(0, 1)) s += char('1' + Uniform(0, 8));
  } else {
    s += std::string(Uniform(0, 3), '0') + RandomDigits(Uniform(0, 20));
    s += '.';
    s += std::string(Uniform(0, 30), '0') + RandomDigits(Uniform(0, 35));
  }
  // An exponent follows two times in three, with no sign, '-' or '+' equally often. One time in
  // four its value is a listed one moved by up to 30. The absolute value is written because that
  // move can go below zero, so 0 - 30 writes "30".
  if (Uniform(0, 2) != 0) {
    s += "eE"[Uniform(0, 1)];
    const int sign = Uniform(0, 2);
    if (sign == 1) s += '-';
    if (sign == 2) s += '+';
    static const int kExponents[] = {0,    1,    9,    38,   39,   308,  4931,  4932,  4950,  4951,
                                     4966, 4990, 4995, 5000, 5068, 9999, 10000, 99999, 100000};
    const int e =
        Uniform(0, 3) == 0 ? kExponents[Uniform(0, std::size(kExponents) - 1)] + Uniform(-30, 30) : Uniform(0, 5100);
    s += std::to_string(std::abs(e));
  }
  return s;
}

// Anything a user might type: separators, blanks, words, junk.
std::string RandomText() {
  // Pieces include a lone 0xA0 byte, words and partial exponents, so many texts are malformed.
  static const char* const kPieces[] = {"0", "1",   "5",   "9", ".",    ",",  " ",   "\t", "e",  "E",  "-", "+",
                                        "'", "inf", "NaN", "x", "\xa0", "00", "999", "e5", "1e", "In", "\n"};
  std::string s;
  const int pieces = Uniform(0, 12);
  for (int i = 0; i < pieces; ++i) s += kPieces[Uniform(0, std::size(kPieces) - 1)];
  return s;
}

// Both sides become one string, either "value" and the hex bits or "error" and the message. A
// wrong kind of result or wrong bits then shows in one comparison, together with the input text.
bool ParsesLikeReference(const std::string& text, const NumberFormatSettings& nf) {
  const reference::RefParse expected = reference::ReferenceParse(text, nf.decimal_separator, nf.thousands_separator);
  std::string got;
  try {
    const ExtendedBits bits = ParseDecimal(text, nf).Bits();
    got = "value " + Hex(bits.sign_exponent, bits.significand);
  } catch (const EConvertError& e) {
    got = "error " + e.Message();
  }
  const std::string want = expected.ok ? "value " + Hex(expected.bits.sign_exponent, expected.bits.significand)
                                       : "error \"" + text + "\" is an invalid float";
  EXPECT_EQ(got, want) << "text [" << text << "] separators " << nf.decimal_separator << nf.thousands_separator;
  return got == want;
}

// 150000 numerals, all read with '.' and ','.
TEST(ParseAgainstReference, RandomNumerals) {
  const NumberFormatSettings nf{'.', ','};
  for (int i = 0; i < 150000; ++i)
    if (!ParsesLikeReference(RandomNumeral(), nf)) return;
}

TEST(ParseAgainstReference, RandomTextsWithEverySeparatorChoice) {
  // Includes the same character for both separators and 'e' as the decimal separator.
  for (auto [ds, ts] : {std::pair{'.', ','}, std::pair{',', '.'}, std::pair{',', ' '}, std::pair{'.', '.'},
                        std::pair{'.', '\''}, std::pair{'e', ','}}) {
    const NumberFormatSettings nf{ds, ts};
    for (int i = 0; i < 15000; ++i)
      if (!ParsesLikeReference(RandomText(), nf) || !ParsesLikeReference(RandomNumeral(), nf)) return;
  }
}

// Every text FormatGeneral and FormatBrief produce must parse to what the reference parses from
// it.
TEST(ParseAgainstReference, FormattedTextsReadBack) {
  // What the window writes must read back as the twin reads it.
  const NumberFormatSettings nf{'.', ','};
  for (int i = 0; i < 30000; ++i) {
    const double value = std::bit_cast<double>(Bits64());
    if (!ParsesLikeReference(FormatGeneral(value, nf), nf) || !ParsesLikeReference(FormatBrief(value, nf), nf)) return;
  }
}

// mpz_export writes 32-bit words least significant first in native byte order, and the loop
// rebuilds them from the top word down. The size check comes first because the buffer holds only
// 128 bits.
uint128 ToUint128(const mpz_t value) {
  std::uint32_t words[4] = {};
  std::size_t count = 0;
  EXPECT_LE(mpz_sizeinbase(value, 2), 128u);
  mpz_export(words, &count, -1, sizeof(std::uint32_t), 0, 0, value);
  uint128 v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 32) | words[i];
  return v;
}

// Compares table entries at every 37th power from -5032, plus -1 to -36, on both c and t. Then,
// for every x from -5100 to 5050, the result kind of ScaledPowerOfTen must match the reference's,
// and c and t are compared only when it is kOk.
TEST(PowersOfTenAgainstReference, EveryTableEntryAndEveryScaledPower) {
  mpz_t c;
  mpz_init(c);
  std::vector<int> table;
  for (int p = -5032; p <= 4995; p += 37) table.push_back(p);
  for (int p = -1; p >= -36; --p) table.push_back(p);
  for (int p : table) {
    int t = 0;
    reference::ReferencePowerOfTen(p, c, &t);
    EXPECT_EQ(PowersOfTen96(p).c, ToUint128(c)) << p;
    EXPECT_EQ(PowersOfTen96(p).t, t) << p;
  }
  for (int x = -5100; x <= 5050; ++x) {
    int u = 0;
    const reference::RefReach reach = reference::ReferenceScaledPowerOfTen(x, c, &u);
    PowerOfTen96 got;
    const ScaleResult result = ScaledPowerOfTen(x, got);
    ASSERT_EQ(static_cast<int>(result), static_cast<int>(reach)) << x;
    if (result != ScaleResult::kOk) continue;
    ASSERT_EQ(got.c, ToUint128(c)) << x;
    ASSERT_EQ(got.t, u) << x;
  }
  mpz_clear(c);
}

}  // namespace
}  // namespace raylith

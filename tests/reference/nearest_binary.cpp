/*
 * Converts a decimal string, or a ratio of two longs, into an exact rational and rounds it to
 * nearest-even at binary64 or 80-bit extended precision using GMP integers only. It then packs the
 * sign, exponent field and significand into bits. Values too large for the format become
 * infinities, values too small become subnormals or zero, and "-0" keeps its sign. PrintTo shows
 * RefBits as hex pairs when a test fails.
 */
#include "nearest_binary.h"

#include <gmpxx.h>

#include <algorithm>
#include <ios>
#include <stdexcept>

namespace raylith::reference {

// The stream's flags are restored so that hex and uppercase do not leak into later output.
void PrintTo(const RefBits& bits, std::ostream* os) {
  const std::ios_base::fmtflags flags = os->flags();
  *os << std::hex << std::uppercase << "{0x" << bits.sign_exponent << ", 0x" << bits.significand << '}';
  os->flags(flags);
}

}  // namespace raylith::reference

namespace raylith::reference::testing {
namespace {

struct Rational {
  bool negative;
  mpz_class num;
  mpz_class den;
};

struct BinaryFormat {
  long precision;        // significand bits, leading bit included
  long lowest_exponent;  // place value of the last bit of the smallest subnormal
};

// 2^-1074 for binary64; for extended it is 2^-16382 · 2^-63 = 2^-16445.
constexpr BinaryFormat kBinary64{53, -1074};
constexpr BinaryFormat kExtended{64, -16445};

mpz_class Pow2(long k) {
  mpz_class result;
  mpz_setbit(result.get_mpz_t(), static_cast<mp_bitcnt_t>(k));
  return result;
}

mpz_class Pow10(long k) {
  mpz_class result;
  mpz_ui_pow_ui(result.get_mpz_t(), 10, static_cast<unsigned long>(k));
  return result;
}

mpz_class ShiftLeft(const mpz_class& v, long k) {
  mpz_class result;
  mpz_mul_2exp(result.get_mpz_t(), v.get_mpz_t(), static_cast<mp_bitcnt_t>(k));
  return result;
}

long BitLength(const mpz_class& positive) { return static_cast<long>(mpz_sizeinbase(positive.get_mpz_t(), 2)); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The parser accepts an optional '-', digits, an optional '.' with more digits, and an optional
// signed exponent. Each fractional digit lowers the exponent, so "12.5e-3" gives 125/10^4. A
// leading '+' or an empty mantissa throws.
Rational ExactDecimal(const std::string& s) {
  std::size_t i = 0;
  const bool negative = i < s.size() && s[i] == '-';
  if (negative) ++i;
  std::string digits;
  long exponent = 0;
  while (i < s.size() && IsDigit(s[i])) digits += s[i++];
  if (i < s.size() && s[i] == '.') {
    for (++i; i < s.size() && IsDigit(s[i]); ++i, --exponent) digits += s[i];
  }
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    const bool exponent_negative = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    const std::size_t begin = i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    if (begin == i) throw std::invalid_argument("no exponent digits in " + s);
    // A written exponent too large for a long makes std::stol throw.
    const long written = std::stol(s.substr(begin, i - begin));
    exponent += exponent_negative ? -written : written;
  }
  if (digits.empty() || i != s.size()) throw std::invalid_argument("not a decimal: " + s);
  const mpz_class mantissa(digits, 10);
  if (exponent >= 0) return {negative, mantissa * Pow10(exponent), 1};
  return {negative, mantissa, Pow10(-exponent)};
}

// Compares num / (den × 2^e) with 2^k (k >= 0).
int CompareWithPowerOfTwo(const Rational& r, long e, long k) {
  return cmp(ShiftLeft(r.num, std::max(-e, 0L)), ShiftLeft(r.den, k + std::max(e, 0L)));
}

struct Rounded {
  mpz_class significand;  // below 2^precision, at or above 2^(precision−1) unless subnormal
  long exponent;          // place value of the significand's last bit
};

Rounded RoundToFormat(const Rational& r, BinaryFormat format) {
  if (r.num == 0) return {0, format.lowest_exponent};
  // The guess from bit lengths can be off by one, and the loops correct it until r/2^e lies in
  // [2^(p−1), 2^p). For r = 1 and p = 53 the guess is −53, where r/2^e reaches 2^53, so e becomes
  // −52.
  long e = BitLength(r.num) - BitLength(r.den) - format.precision;
  while (CompareWithPowerOfTwo(r, e, format.precision) >= 0) ++e;
  while (CompareWithPowerOfTwo(r, e, format.precision - 1) < 0) --e;
  // Below the lowest exponent, the quotient drops under 2^(p−1) and becomes a subnormal
  // significand.
  e = std::max(e, format.lowest_exponent);

  const mpz_class num = ShiftLeft(r.num, std::max(-e, 0L));
  const mpz_class den = ShiftLeft(r.den, std::max(e, 0L));
  mpz_class quotient, remainder;
  mpz_fdiv_qr(quotient.get_mpz_t(), remainder.get_mpz_t(), num.get_mpz_t(), den.get_mpz_t());
  const int against_half = cmp(2 * remainder, den);
  // An exact half rounds to the even quotient.
  if (against_half > 0 || (against_half == 0 && mpz_odd_p(quotient.get_mpz_t()))) ++quotient;
  // Rounding up to 2^p would overflow the significand, so it becomes 2^(p−1) one exponent higher.
  if (quotient == Pow2(format.precision)) {
    quotient = Pow2(format.precision - 1);
    ++e;
  }
  return {quotient, e};
}

// Not through mpz_get_ui: unsigned long has only 32 bits on Windows.
std::uint64_t ToU64(const mpz_class& v) {
  std::uint64_t result = 0;
  mpz_export(&result, nullptr, 1, sizeof result, 0, 0, v.get_mpz_t());
  return result;
}

std::uint64_t EncodeBinary64(const Rational& r) {
  const Rounded rounded = RoundToFormat(r, kBinary64);
  const std::uint64_t sign = r.negative ? std::uint64_t{1} << 63 : 0;
  // Subnormals and zero have an exponent field of 0 and store the significand as it is.
  if (rounded.significand < Pow2(52)) return sign | ToU64(rounded.significand);  // subnormal or zero
  // For 1.0 the significand is 2^52 with exponent −52, which gives field 1023.
  const long field = rounded.exponent + 1075;
  // Every value past the largest finite double becomes an infinity.
  if (field >= 0x7FF) return sign | std::uint64_t{0x7FF} << 52;
  const std::uint64_t fraction = ToU64(rounded.significand - Pow2(52));
  return sign | static_cast<std::uint64_t>(field) << 52 | fraction;
}

RefBits EncodeExtended(const Rational& r) {
  const Rounded rounded = RoundToFormat(r, kExtended);
  const unsigned sign = r.negative ? 0x8000u : 0u;
  const auto fields = [&](long field, std::uint64_t significand) {
    return RefBits{static_cast<std::uint16_t>(sign | static_cast<unsigned>(field)), significand};
  };
  // Extended stores the integer bit, so the whole significand goes in. For 1.0, exponent −63 +
  // 16446 gives 0x3FFF.
  if (rounded.significand < Pow2(63)) return fields(0, ToU64(rounded.significand));  // subnormal or zero
  const long field = rounded.exponent + 16446;
  // Overflow becomes infinity, whose significand keeps only the integer bit.
  if (field >= 0x7FFF) return fields(0x7FFF, 0x8000000000000000);
  return fields(field, ToU64(rounded.significand));
}

Rational Ratio(long num, long den) {
  // The sign is taken from num alone, which is why den must be positive.
  if (den <= 0) throw std::invalid_argument("denominator must be positive");
  return {num < 0, mpz_class(num < 0 ? -num : num), mpz_class(den)};
}

}  // namespace

std::uint64_t NearestDouble(const std::string& decimal) { return EncodeBinary64(ExactDecimal(decimal)); }

RefBits NearestExtended(const std::string& decimal) { return EncodeExtended(ExactDecimal(decimal)); }

std::uint64_t NearestDoubleOfRatio(long num, long den) { return EncodeBinary64(Ratio(num, den)); }

RefBits NearestExtendedOfRatio(long num, long den) { return EncodeExtended(Ratio(num, den)); }

}  // namespace raylith::reference::testing

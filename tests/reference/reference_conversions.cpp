#include "reference_conversions.h"

#include <gmpxx.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

namespace raylith::reference {
namespace {

constexpr long kExponentBias = 16383;
constexpr std::uint16_t kSignBit = 0x8000;
constexpr std::uint16_t kExponentMask = 0x7FFF;
constexpr std::uint64_t kLeadingBit = 0x8000000000000000;

// ------------------------------------------------------------ integer tools

mpz_class Pow2(long k) {
  mpz_class result;
  mpz_setbit(result.get_mpz_t(), static_cast<mp_bitcnt_t>(k));
  return result;
}

mpz_class PowUi(unsigned long base, long k) {
  mpz_class result;
  mpz_ui_pow_ui(result.get_mpz_t(), base, static_cast<unsigned long>(k));
  return result;
}

mpz_class Pow10(long k) { return PowUi(10, k); }
mpz_class Pow5(long k) { return PowUi(5, k); }

// Through mpz_import and mpz_export rather than unsigned long, which has
// only 32 bits on Windows.
mpz_class FromU64(std::uint64_t v) {
  mpz_class result;
  mpz_import(result.get_mpz_t(), 1, 1, sizeof v, 0, 0, &v);
  return result;
}

std::uint64_t ToU64(const mpz_class& v) {
  if (v < 0 || v >= Pow2(64)) throw std::logic_error("value does not fit 64 bits");
  std::uint64_t result = 0;
  mpz_export(&result, nullptr, 1, sizeof result, 0, 0, v.get_mpz_t());
  return result;
}

long BitLength(const mpz_class& positive) { return static_cast<long>(mpz_sizeinbase(positive.get_mpz_t(), 2)); }

mpz_class ShiftLeft(const mpz_class& v, long k) {
  mpz_class result;
  mpz_mul_2exp(result.get_mpz_t(), v.get_mpz_t(), static_cast<mp_bitcnt_t>(k));
  return result;
}

// Floor division by 2^k; every operand here is non-negative.
mpz_class ShiftRight(const mpz_class& v, long k) {
  mpz_class result;
  mpz_fdiv_q_2exp(result.get_mpz_t(), v.get_mpz_t(), static_cast<mp_bitcnt_t>(k));
  return result;
}

bool IsOdd(const mpz_class& v) { return mpz_odd_p(v.get_mpz_t()) != 0; }

// ⌊(a × b + 2^95) / 2^96⌋: the product of two 96-bit numbers rounded half up
// to 96 bits, as both conversions form it.
mpz_class MultiplyRounded96(const mpz_class& a, const mpz_class& b) { return ShiftRight(a * b + Pow2(95), 96); }

// ---------------------------------------------------------- powers of ten

struct Power96 {
  mpz_class c;
  long t;
};

// Compares num / (den × 2^t) with 2^k (k >= 0) without leaving the integers.
int CompareScaledWithPowerOfTwo(const mpz_class& num, const mpz_class& den, long t, long k) {
  const mpz_class lhs = ShiftLeft(num, std::max(-t, 0L));
  const mpz_class rhs = ShiftLeft(den, k + std::max(t, 0L));
  return cmp(lhs, rhs);
}

Power96 PowerOfTen96(long p) {
  const mpz_class num = p >= 0 ? Pow10(p) : mpz_class(1);
  const mpz_class den = p >= 0 ? mpz_class(1) : Pow10(-p);

  // A first guess from the bit lengths; the loops settle t exactly.
  long t = BitLength(num) - BitLength(den) - 96;
  while (CompareScaledWithPowerOfTwo(num, den, t, 96) >= 0) ++t;
  while (CompareScaledWithPowerOfTwo(num, den, t, 95) < 0) --t;

  const mpz_class scaled_num = ShiftLeft(num, std::max(-t, 0L));
  const mpz_class scaled_den = ShiftLeft(den, std::max(t, 0L));
  mpz_class quotient, remainder;
  mpz_fdiv_qr(quotient.get_mpz_t(), remainder.get_mpz_t(), scaled_num.get_mpz_t(), scaled_den.get_mpz_t());
  const int against_half = cmp(2 * remainder, scaled_den);
  if (against_half == 0) throw std::logic_error("power of ten halfway between two integers");
  if (against_half > 0) ++quotient;
  return {quotient, t};
}

// The smallest multiple of 37 that is not below k.
long CeilToMultipleOf37(long k) {
  long q = k / 37;  // truncates toward zero, which is already the ceiling for k < 0
  if (q * 37 < k) ++q;
  return q * 37;
}

// ------------------------------------------------------------ extended fields

RefBits Zero(bool negative) { return {static_cast<std::uint16_t>(negative ? kSignBit : 0), 0}; }

RefBits Infinity(bool negative) {
  return {static_cast<std::uint16_t>((negative ? kSignBit : 0) | kExponentMask), kLeadingBit};
}

RefBits Fields(bool negative, long exponent_field, const mpz_class& significand) {
  return {static_cast<std::uint16_t>((negative ? kSignBit : 0) | exponent_field), ToU64(significand)};
}

// n × 2^e where n fits 64 bits and the value is normal in the extended format.
RefBits EncodeExactNormal(const mpz_class& n, long e, bool negative) {
  const long shift = 64 - BitLength(n);
  const long field = e - shift + 63 + kExponentBias;
  if (field < 1 || field > 0x7FFE) throw std::logic_error("value outside the normal extended range");
  return Fields(negative, field, ShiftLeft(n, shift));
}

// A value n × 2^e, n a non-negative integer.
struct Binary {
  mpz_class n;
  long e;
};

// ============================================================ formatting

enum class Kind { kNaN, kInfinity, kZero, kFinite };

Kind Classify(RefBits x) {
  const unsigned field = x.sign_exponent & kExponentMask;
  // Bit 63 plays no part in telling an infinity from a NaN.
  if (field == kExponentMask) return (x.significand & ~kLeadingBit) == 0 ? Kind::kInfinity : Kind::kNaN;
  if (field != 0 && (x.significand & kLeadingBit) == 0) return Kind::kNaN;  // unnormal
  if (x.significand == 0) return Kind::kZero;
  return Kind::kFinite;
}

// |x| = m × 2^q with 2^95 <= m < 2^96.
Binary NormalizedMagnitude(RefBits x) {
  const long field = x.sign_exponent & kExponentMask;
  // Field 0 holds subnormals and pseudo-denormals, both scaled as field 1 is.
  const long power = std::max(field, 1L) - kExponentBias - 63;
  const mpz_class n = FromU64(x.significand);
  const long shift = 96 - BitLength(n);
  return {ShiftLeft(n, shift), power - shift};
}

// 10^k >= 2^a, decided exactly by moving negative powers to the other side.
bool TenPowerReaches(long k, long a) {
  const mpz_class lhs = Pow10(std::max(k, 0L)) * Pow2(std::max(-a, 0L));
  const mpz_class rhs = Pow10(std::max(-k, 0L)) * Pow2(std::max(a, 0L));
  return lhs >= rhs;
}

// ⌈a × log10 2⌉, the smallest k with 10^k >= 2^a.
long CeilLog10OfPowerOfTwo(long a) {
  long k = a * 30103 / 100000;  // within one of the answer; the loops make it exact
  while (!TenPowerReaches(k, a)) ++k;
  while (TenPowerReaches(k - 1, a)) --k;
  return k;
}

struct Scaled {
  Binary w;
  long p;
};

// W, a binary fraction close to |x| × 10^P, with its P.
Scaled ScaleIntoDigitRange(const Binary& mq) {
  if (-93 <= mq.e && mq.e <= 30) return {mq, 0};
  const long p = CeilToMultipleOf37(CeilLog10OfPowerOfTwo(-93 - mq.e));
  const Power96 power = PowerOfTen96(p);
  return {{MultiplyRounded96(mq.n, power.c), mq.e + power.t + 96}, p};
}

// Digits d1 d2 … and the decimal exponent X of d1.
struct DigitString {
  std::string digits;
  long exponent;
};

std::string StripTrailingZeros(std::string s) {
  s.erase(s.find_last_not_of('0') + 1);
  return s;
}

// The fraction bits / 2^f written out to its last non-zero decimal digit.
std::string FractionDigits(const mpz_class& fraction_bits, long f) {
  // fraction_bits / 2^f = fraction_bits × 5^f / 10^f: exactly f decimal places.
  const std::string places = mpz_class(fraction_bits * Pow5(f)).get_str();
  return StripTrailingZeros(std::string(static_cast<std::size_t>(f) - places.size(), '0') + places);
}

// S, the complete decimal expansion of W, and X.
DigitString ExpandDecimal(const Scaled& scaled) {
  const Binary& w = scaled.w;
  mpz_class integer_part = w.e >= 0 ? ShiftLeft(w.n, w.e) : ShiftRight(w.n, -w.e);
  std::string fraction;
  if (w.e < 0) fraction = FractionDigits(w.n - ShiftLeft(integer_part, -w.e), -w.e);
  if (integer_part == 0) throw std::logic_error("W below one");
  const std::string integer_digits = integer_part.get_str();
  return {integer_digits + fraction, static_cast<long>(integer_digits.size()) - scaled.p - 1};
}

// Adds one to the last digit. A digit that becomes ten is dropped and the one
// carried into the digit before it, so the string shortens.
void RoundUpLastDigit(DigitString& s) {
  while (!s.digits.empty()) {
    char& last = s.digits.back();
    if (last != '9') {
      ++last;
      return;
    }
    s.digits.pop_back();
  }
  s.digits = "1";
  ++s.exponent;
}

bool AnyNonZero(const std::string& digits, std::size_t from) {
  return digits.find_first_not_of('0', from) != std::string::npos;
}

// Ties to even on the digits dropped beyond position r.
void FirstStage(DigitString& s, int r) {
  const std::size_t kept = static_cast<std::size_t>(r);
  if (s.digits.size() <= kept) return;
  const char first_dropped = s.digits[kept];
  const bool more_than_half = first_dropped > '5' || (first_dropped == '5' && AnyNonZero(s.digits, kept + 1));
  const bool exactly_half = first_dropped == '5' && !AnyNonZero(s.digits, kept + 1);
  const bool last_kept_odd = (s.digits[kept - 1] - '0') % 2 == 1;
  s.digits.resize(kept);
  if (more_than_half || (exactly_half && last_kept_odd)) RoundUpLastDigit(s);
}

// d(D+1) = 4, L >= D + 4, d(D+2) … d(L−2) all 9, d(L−1) 8 or 9. Positions are
// 1-based as in dk; dL itself is ignored.
bool NearHalf(const std::string& d, std::size_t shown) {
  const std::size_t length = d.size();
  auto digit = [&](std::size_t position) { return d[position - 1]; };
  if (digit(shown + 1) != '4' || length < shown + 4) return false;
  for (std::size_t k = shown + 2; k <= length - 2; ++k) {
    if (digit(k) != '9') return false;
  }
  return digit(length - 1) == '8' || digit(length - 1) == '9';
}

// Half up to d digits, or up by the near-half rule.
void SecondStage(DigitString& s, int d) {
  const std::size_t shown = static_cast<std::size_t>(d);
  if (s.digits.size() <= shown) return;
  const bool up = s.digits[shown] >= '5' || NearHalf(s.digits, shown);
  s.digits.resize(shown);
  if (up) RoundUpLastDigit(s);
}

DigitString DecimalDigits(RefBits x, int r, int d) {
  DigitString s = ExpandDecimal(ScaleIntoDigitRange(NormalizedMagnitude(x)));
  FirstStage(s, r);
  SecondStage(s, d);
  s.digits.resize(static_cast<std::size_t>(d), '0');
  return s;
}

std::string PositionalText(const DigitString& s, char decimal_separator) {
  if (s.exponent >= 0) {
    const std::size_t integer_count = static_cast<std::size_t>(s.exponent) + 1;
    const std::string fraction = StripTrailingZeros(s.digits.substr(integer_count));
    const std::string integer = s.digits.substr(0, integer_count);
    return fraction.empty() ? integer : integer + decimal_separator + fraction;
  }
  return std::string("0") + decimal_separator + std::string(static_cast<std::size_t>(-s.exponent - 1), '0') +
         StripTrailingZeros(s.digits);
}

std::string ExponentText(const DigitString& s, char decimal_separator) {
  std::string text(1, s.digits[0]);
  const std::string rest = StripTrailingZeros(s.digits.substr(1));
  if (!rest.empty()) text += decimal_separator + rest;
  text += 'E';
  if (s.exponent < 0) text += '-';
  return text + std::to_string(s.exponent < 0 ? -s.exponent : s.exponent);
}

std::string MagnitudeText(const DigitString& s, int d, char decimal_separator) {
  const bool positional = -5 <= s.exponent && s.exponent <= d - 1;
  return positional ? PositionalText(s, decimal_separator) : ExponentText(s, decimal_separator);
}

// The minus sign goes unless something other than "0", the separators, "E"
// and "+" follows it.
std::string WithMinus(const std::string& text, char decimal_separator, char thousands_separator) {
  const bool only_zero_like = std::all_of(text.begin(), text.end(), [&](char c) {
    return c == '0' || c == decimal_separator || c == 'E' || c == '+' || c == thousands_separator;
  });
  return only_zero_like ? text : "-" + text;
}

// ============================================================== parsing

constexpr int kSignificantDigits = 28;
constexpr std::size_t kMaxLength = 255;
constexpr long kExponentGatherLimit = 100000;
constexpr long kExponentClamp = 10000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char ToLowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string ToLowerAscii(std::string s) {
  for (char& c : s) c = ToLowerAscii(c);
  return s;
}

bool IsTrimmed(char c) { return static_cast<unsigned char>(c) <= 32; }

std::string TrimEnds(const std::string& s) {
  std::size_t begin = 0;
  std::size_t end = s.size();
  while (begin < end && IsTrimmed(s[begin])) ++begin;
  while (end > begin && IsTrimmed(s[end - 1])) --end;
  return s.substr(begin, end - begin);
}

// The separator checks, the separator replacement, the trimming and the
// length limit, in that order: the checks see the text as the user typed it.
std::optional<std::string> PrepareText(const std::string& text, char decimal_separator, char thousands_separator) {
  if (thousands_separator != decimal_separator && text.find(thousands_separator) != std::string::npos) {
    return std::nullopt;
  }
  if (decimal_separator != '.' && text.find('.') != std::string::npos) return std::nullopt;
  std::string replaced = text;
  if (const std::size_t at = replaced.find(decimal_separator); at != std::string::npos) replaced[at] = '.';
  std::string trimmed = TrimEnds(replaced);
  if (trimmed.size() > kMaxLength) return std::nullopt;
  return trimmed;
}

enum class Word { kNone, kInfinity, kNaN };

struct Scanned {
  bool negative = false;
  Word word = Word::kNone;
  std::string integer_digits;
  std::string fraction_digits;
  bool exponent_negative = false;
  std::string exponent_digits;
};

std::string TakeDigits(const std::string& t, std::size_t& i) {
  const std::size_t begin = i;
  while (i < t.size() && IsDigit(t[i])) ++i;
  return t.substr(begin, i - begin);
}

// The optional sign of the exponent or of the whole text.
bool TakeSign(const std::string& t, std::size_t& i) {
  if (i >= t.size() || (t[i] != '+' && t[i] != '-')) return false;
  return t[i++] == '-';
}

std::optional<Word> ReadWord(const std::string& rest) {
  const std::string lower = ToLowerAscii(rest);
  if (lower == "inf") return Word::kInfinity;
  if (lower == "nan") return Word::kNaN;
  return std::nullopt;
}

// Mantissa digits, "." and fraction digits, and an exponent whose letter does
// not stand last; each part may lack its digits.
bool ReadNumeral(const std::string& t, std::size_t i, Scanned& s) {
  s.integer_digits = TakeDigits(t, i);
  if (i < t.size() && t[i] == '.') {
    ++i;
    s.fraction_digits = TakeDigits(t, i);
  }
  if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
    if (i + 1 == t.size()) return false;
    ++i;
    s.exponent_negative = TakeSign(t, i);
    s.exponent_digits = TakeDigits(t, i);
  }
  return i == t.size();
}

std::optional<Scanned> Scan(const std::string& t) {
  Scanned s;
  std::size_t i = 0;
  while (i < t.size() && t[i] == ' ') ++i;
  s.negative = TakeSign(t, i);
  if (i == t.size()) return std::nullopt;
  const char c = t[i];
  if (c != '.' && !IsDigit(c) && c != 'E' && c != 'e') {
    const std::optional<Word> word = ReadWord(t.substr(i));
    if (!word) return std::nullopt;
    s.word = *word;
    return s;
  }
  if (!ReadNumeral(t, i, s)) return std::nullopt;
  return s;
}

// N from the first 28 significant digits, rounded by the later ones, and E.
struct Significand {
  mpz_class n;
  long e = 0;
};

bool RoundsNUp(const std::string& beyond, const mpz_class& n) {
  const char d = beyond[0];
  return d > '5' || (d == '5' && (AnyNonZero(beyond, 1) || IsOdd(n)));
}

Significand CollectSignificand(const Scanned& s) {
  Significand result;
  int significant = 0;
  std::string beyond;  // significant digits after the 28th
  auto take = [&](char c, bool after_point) {
    if (significant == 0 && c == '0') {
      if (after_point) --result.e;
      return;
    }
    ++significant;
    if (significant <= kSignificantDigits) {
      result.n = result.n * 10 + (c - '0');
      if (after_point) --result.e;
    } else {
      if (!after_point) ++result.e;
      beyond += c;
    }
  };
  for (char c : s.integer_digits) take(c, false);
  for (char c : s.fraction_digits) take(c, true);
  if (!beyond.empty() && RoundsNUp(beyond, result.n)) ++result.n;
  return result;
}

// e: digits count only while the value gathered is below 100000.
long WrittenExponent(const Scanned& s) {
  long value = 0;
  for (char c : s.exponent_digits) {
    if (value < kExponentGatherLimit) value = value * 10 + (c - '0');
  }
  return s.exponent_negative ? -value : value;
}

long EffectiveExponent(long position_exponent, long written_exponent) {
  const long sum = position_exponent + written_exponent;
  if (written_exponent >= kExponentGatherLimit || sum >= kExponentClamp) return kExponentClamp;
  if (written_exponent <= -kExponentGatherLimit || sum <= -kExponentClamp) return -kExponentClamp;
  return sum;
}

struct ScaledPower {
  RefReach reach;
  Power96 power;
};

// (C, u) with C × 2^u close to 10^x, from at most two table entries.
ScaledPower ScaledPowerOfTen(long x) {
  if (x > 4995) return {RefReach::kOverflow, {}};
  if (x < -5068) return {RefReach::kUnderflow, {}};
  const long p = std::max(CeilToMultipleOf37(x), -5032L);
  const long d = p - x;
  if (d == 0) return {RefReach::kValue, PowerOfTen96(p)};
  if (p == 0) return {RefReach::kValue, PowerOfTen96(-d)};
  const Power96 coarse = PowerOfTen96(p);
  const Power96 fine = PowerOfTen96(-d);
  Power96 combined{MultiplyRounded96(coarse.c, fine.c), coarse.t + fine.t + 96};
  if (combined.c < Pow2(95)) {
    combined.c *= 2;
    --combined.t;
  }
  return {RefReach::kValue, combined};
}

// G / 2^shift rounded to an integer, ties to even.
mpz_class ShiftRightTiesToEven(const mpz_class& g, long shift) {
  mpz_class quotient = ShiftRight(g, shift);
  const mpz_class remainder = g - ShiftLeft(quotient, shift);
  const int against_half = cmp(remainder, Pow2(shift - 1));
  if (against_half > 0 || (against_half == 0 && IsOdd(quotient))) ++quotient;
  return quotient;
}

// The value G × 2^(b + 32), 2^63 <= G < 2^64, placed in the extended ranges.
RefBits EncodeRounded(const mpz_class& g, long b, bool negative) {
  const long f = b + 16478;
  if (f >= 32767) return Infinity(negative);
  if (f >= 1) return Fields(negative, f, g);
  if (f < -63) return Zero(negative);
  const mpz_class subnormal = ShiftRightTiesToEven(g, 1 - f);
  // A subnormal that rounds up to 2^63 has become the smallest normal number;
  // it is stored as such (field 1) rather than as the equal pseudo-denormal.
  if (subnormal == Pow2(63)) return Fields(negative, 1, subnormal);
  return Fields(negative, 0, subnormal);
}

// N × 10^x, N >= 1 and −10000 < x < 10000, in the extended format.
RefBits ConvertToExtended(const mpz_class& n, long x, bool negative) {
  const long s = 96 - BitLength(n);
  mpz_class m = ShiftLeft(n, s);
  long b = -s;
  if (x != 0) {
    const ScaledPower scaled = ScaledPowerOfTen(x);
    if (scaled.reach == RefReach::kOverflow) return Infinity(negative);
    if (scaled.reach == RefReach::kUnderflow) return Zero(negative);
    m = MultiplyRounded96(m, scaled.power.c);
    b += scaled.power.t + 96;
    if (m < Pow2(95)) {
      m *= 2;
      --b;
    }
  }
  mpz_class g = ShiftRight(m, 32);
  const mpz_class r = m - ShiftLeft(g, 32);
  if (r > Pow2(31) || (r == Pow2(31) && IsOdd(g))) ++g;
  if (g == Pow2(64)) {
    g = ShiftRight(g, 1);
    ++b;
  }
  return EncodeRounded(g, b, negative);
}

RefBits QuietNaN() { return {static_cast<std::uint16_t>(kSignBit | kExponentMask), 0xC000000000000000}; }

RefBits NumeralValue(const Scanned& s) {
  const Significand significand = CollectSignificand(s);
  const long x = EffectiveExponent(significand.e, WrittenExponent(s));
  if (significand.n == 0 || x == -kExponentClamp) return Zero(s.negative);
  if (x == kExponentClamp) return Infinity(s.negative);
  return ConvertToExtended(significand.n, x, s.negative);
}

}  // namespace

RefBits WidenBinary64(std::uint64_t binary64_bits) {
  const bool negative = (binary64_bits >> 63) != 0;
  const long field = static_cast<long>((binary64_bits >> 52) & 0x7FF);
  const std::uint64_t fraction = binary64_bits & ((std::uint64_t{1} << 52) - 1);
  if (field == 0x7FF) {
    if (fraction == 0) return Infinity(negative);
    return Fields(negative, kExponentMask, FromU64(kLeadingBit | (fraction << 11)));
  }
  if (field == 0 && fraction == 0) return Zero(negative);
  const mpz_class integer = field == 0 ? FromU64(fraction) : FromU64(fraction) + Pow2(52);
  const long power = std::max(field, 1L) - 1075;
  return EncodeExactNormal(integer, power, negative);
}

std::string ReferenceFormat(RefBits x, int r, int d, char decimal_separator, char thousands_separator) {
  const bool negative = (x.sign_exponent & kSignBit) != 0;
  switch (Classify(x)) {
    case Kind::kNaN: return "Nan";
    case Kind::kInfinity: return negative ? "-Inf" : "+Inf";
    case Kind::kZero: return "0";
    case Kind::kFinite: break;
  }
  const std::string text = MagnitudeText(DecimalDigits(x, r, d), d, decimal_separator);
  return negative ? WithMinus(text, decimal_separator, thousands_separator) : text;
}

RefParse ReferenceParse(const std::string& text, char decimal_separator, char thousands_separator) {
  const RefParse failed{false, {0, 0}};
  const std::optional<std::string> prepared = PrepareText(text, decimal_separator, thousands_separator);
  if (!prepared) return failed;
  const std::optional<Scanned> scanned = Scan(*prepared);
  if (!scanned) return failed;
  switch (scanned->word) {
    case Word::kInfinity: return {true, Infinity(scanned->negative)};
    case Word::kNaN: return {true, QuietNaN()};
    case Word::kNone: break;
  }
  return {true, NumeralValue(*scanned)};
}

void ReferencePowerOfTen(int p, mpz_t c_out, int* t_out) {
  const Power96 power = PowerOfTen96(p);
  mpz_set(c_out, power.c.get_mpz_t());
  *t_out = static_cast<int>(power.t);
}

RefReach ReferenceScaledPowerOfTen(int x, mpz_t c_out, int* u_out) {
  const ScaledPower scaled = ScaledPowerOfTen(x);
  if (scaled.reach == RefReach::kValue) {
    mpz_set(c_out, scaled.power.c.get_mpz_t());
    *u_out = static_cast<int>(scaled.power.t);
  }
  return scaled.reach;
}

}  // namespace raylith::reference

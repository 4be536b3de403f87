#include "raylith/numeric/parse.h"

#include <bit>
#include <string>

#include "raylith/numeric/errors.h"
#include "raylith/numeric/number_format.h"
#include "raylith/numeric/powers_of_ten.h"

namespace raylith {

namespace {

constexpr std::size_t kMaxLength = 255;
constexpr int kSignificantDigits = 28;
constexpr int kExponentDigitLimit = 100000;
constexpr int kExponentClamp = 10000;
constexpr std::uint16_t kSignBit = 0x8000;
constexpr std::uint64_t kLeadingBit = 1ULL << 63;

[[noreturn]] void Fail(std::string_view text) {
  throw EConvertError("\"" + std::string(text) + "\" is an invalid float");
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

Extended Zero(bool negative) { return Extended::FromBits({negative ? kSignBit : std::uint16_t(0), 0}); }

Extended Infinity(bool negative) {
  return Extended::FromBits({static_cast<std::uint16_t>((negative ? kSignBit : 0) | 0x7fff), kLeadingBit});
}

// Whatever sign was written: the unit's default NaN.
Extended DefaultNaN() { return Extended::FromBits({0xffff, 0xC000000000000000ULL}); }

// The separators are checked on the raw text, the first decimal separator
// becomes ".", and control characters and spaces go from both ends.
std::string Normalized(std::string_view text, const NumberFormatSettings& nf) {
  if (nf.thousands_separator != nf.decimal_separator && text.find(nf.thousands_separator) != std::string_view::npos)
    Fail(text);
  if (nf.decimal_separator != '.' && text.find('.') != std::string_view::npos) Fail(text);
  std::string s(text);
  if (const std::size_t pos = s.find(nf.decimal_separator); pos != std::string::npos) s[pos] = '.';
  auto is_blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  std::size_t begin = 0, end = s.size();
  while (begin < end && is_blank(s[begin])) ++begin;
  while (end > begin && is_blank(s[end - 1])) --end;
  return s.substr(begin, end - begin);
}

// The significant digits of a mantissa: at most 28 of them form N, the
// rest only round it and move the decimal exponent.
class Mantissa {
 public:
  void AddDigit(int d, bool after_point) {
    if (!seen_nonzero_ && d == 0) {
      if (after_point) exponent_ -= 1;
      return;
    }
    seen_nonzero_ = true;
    ++count_;
    if (count_ <= kSignificantDigits) {
      n_ = n_ * 10 + unsigned(d);
      if (after_point) exponent_ -= 1;
      return;
    }
    if (!after_point) exponent_ += 1;
    if (count_ == kSignificantDigits + 1)
      rounding_digit_ = d;
    else
      sticky_ |= d != 0;
  }

  // N rounded by the digits beyond the 28th, ties to even.
  uint128 N() const {
    const bool odd = (n_ & 1) != 0;
    const bool up = rounding_digit_ > 5 || (rounding_digit_ == 5 && (sticky_ || odd));
    return up ? n_ + 1 : n_;
  }
  int Exponent() const { return exponent_; }

 private:
  uint128 n_ = 0;
  int count_ = 0;
  int exponent_ = 0;
  int rounding_digit_ = 0;
  bool sticky_ = false;
  bool seen_nonzero_ = false;
};

int EffectiveExponent(int position_exponent, int written_exponent) {
  const int sum = position_exponent + written_exponent;
  if (written_exponent >= kExponentDigitLimit || sum >= kExponentClamp) return kExponentClamp;
  if (written_exponent <= -kExponentDigitLimit || sum <= -kExponentClamp) return -kExponentClamp;
  return sum;
}

// G × 2^(b + 32) as an extended number: normal, subnormal, zero or infinity.
Extended Encode(bool negative, uint128 g, int b) {
  const std::uint16_t sign = negative ? kSignBit : 0;
  const int biased = b + 16478;
  if (biased >= 32767) return Infinity(negative);
  if (biased >= 1) return Extended::FromBits({static_cast<std::uint16_t>(sign | biased), std::uint64_t(g)});
  if (biased < -63) return Zero(negative);
  const int shift = 1 - biased;  // 1 … 64
  const uint128 half = uint128(1) << (shift - 1);
  uint128 q = g >> shift;
  const uint128 rest = g & ((uint128(1) << shift) - 1);
  if (rest > half || (rest == half && (q & 1) != 0)) q += 1;
  // Rounding up to 2^63 reaches the smallest normal number.
  const std::uint16_t field = q >= kLeadingBit ? 1 : 0;
  return Extended::FromBits({static_cast<std::uint16_t>(sign | field), std::uint64_t(q)});
}

// N × 10^x with N ≥ 1 and -10000 < x < 10000.
Extended Convert(bool negative, uint128 n, int x) {
  const int bits = n >> 64 ? 128 - std::countl_zero(std::uint64_t(n >> 64)) : 64 - std::countl_zero(std::uint64_t(n));
  const int shift = 96 - bits;
  uint128 m = n << shift;
  int b = -shift;
  if (x != 0) {
    PowerOfTen96 power;
    switch (ScaledPowerOfTen(x, power)) {
      case ScaleResult::kOverflow:
        return Infinity(negative);
      case ScaleResult::kUnderflow:
        return Zero(negative);
      case ScaleResult::kOk:
        break;
    }
    m = MultiplyRound96(m, power.c);
    b += power.t + 96;
    if (m < (uint128(1) << 95)) {
      m <<= 1;
      b -= 1;
    }
  }
  uint128 g = m >> 32;
  const uint128 r = m & 0xffffffffu;
  const uint128 half = uint128(1) << 31;
  if (r > half || (r == half && (g & 1) != 0)) g += 1;
  if (g == uint128(1) << 64) {
    g >>= 1;
    b += 1;
  }
  return Encode(negative, g, b);
}

}  // namespace

Extended ParseDecimal(std::string_view text) {
  const std::string s = Normalized(text, NumberFormat);
  if (s.size() > kMaxLength) Fail(text);

  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  if (i == s.size()) Fail(text);

  const char first = s[i];
  if (first != '.' && !IsDigit(first) && first != 'E' && first != 'e') {
    const std::string_view word = std::string_view(s).substr(i);
    if (EqualsIgnoringCase(word, "inf")) return Infinity(negative);
    if (EqualsIgnoringCase(word, "nan")) return DefaultNaN();
    Fail(text);
  }

  Mantissa mantissa;
  while (i < s.size() && IsDigit(s[i])) mantissa.AddDigit(s[i++] - '0', false);
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) mantissa.AddDigit(s[i++] - '0', true);
  }
  int written_exponent = 0;
  if (i + 1 < s.size() && (s[i] == 'E' || s[i] == 'e')) {
    ++i;
    bool exponent_negative = false;
    if (s[i] == '+' || s[i] == '-') exponent_negative = s[i++] == '-';
    while (i < s.size() && IsDigit(s[i])) {
      if (written_exponent < kExponentDigitLimit) written_exponent = written_exponent * 10 + (s[i] - '0');
      ++i;
    }
    if (exponent_negative) written_exponent = -written_exponent;
  }
  if (i != s.size()) Fail(text);

  const uint128 n = mantissa.N();
  const int x = EffectiveExponent(mantissa.Exponent(), written_exponent);
  if (n == 0 || x == -kExponentClamp) return Zero(negative);
  if (x == kExponentClamp) return Infinity(negative);
  return Convert(negative, n, x);
}

}  // namespace raylith

#include "raylith/numeric/parse.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

#include "powers_of_ten.h"
#include "raylith/numeric/ascii_case.h"
#include "raylith/numeric/errors.h"
#include "raylith/numeric/number_format.h"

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

// Eight bytes at once: are they all digits, and what number do they spell?
std::uint64_t LoadEight(const char* p) {
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

bool EightDigits(std::uint64_t v) {
  return ((v & 0xF0F0F0F0F0F0F0F0ULL) | (((v + 0x0606060606060606ULL) & 0xF0F0F0F0F0F0F0F0ULL) >> 4)) ==
         0x3333333333333333ULL;
}

// The first character is the lowest byte. Neighbouring digits combine into
// pairs, pairs into fours, fours into the eight-digit value; no lane carries.
std::uint32_t EightDigitValue(std::uint64_t v) {
  v &= 0x0F0F0F0F0F0F0F0FULL;
  v = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FFULL;
  v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFFULL;
  v = (v * 10000 + (v >> 32)) & 0xFFFFFFFFULL;
  return static_cast<std::uint32_t>(v);
}

Extended Zero(bool negative) { return Extended::FromBits({negative ? kSignBit : std::uint16_t(0), 0}); }

Extended Infinity(bool negative) {
  return Extended::FromBits({static_cast<std::uint16_t>((negative ? kSignBit : 0) | 0x7fff), kLeadingBit});
}

// Whatever sign was written: the unit's default NaN.
Extended DefaultNaN() { return Extended::FromBits({0xffff, 0xC000000000000000ULL}); }

// The text as the grammar reads it: the separators checked on the raw
// text, the first decimal separator read as ".", and control characters and
// spaces gone from both ends. Nothing is copied.
class Prepared {
 public:
  Prepared(std::string_view text, const NumberFormatSettings& nf) : text_(text) {
    if (nf.thousands_separator != nf.decimal_separator && Contains(text, nf.thousands_separator)) Fail(text);
    if (nf.decimal_separator != '.' && Contains(text, '.')) Fail(text);
    point_ = text.find(nf.decimal_separator);
    begin_ = 0;
    end_ = text.size();
    while (begin_ < end_ && IsBlank(At(begin_))) ++begin_;
    while (end_ > begin_ && IsBlank(At(end_ - 1))) --end_;
  }

  char At(std::size_t i) const { return i == point_ ? '.' : text_[i]; }
  std::size_t Begin() const { return begin_; }
  std::size_t End() const { return end_; }
  std::size_t Length() const { return end_ - begin_; }
  // The rest of the text from i, for the words; the point never occurs in them.
  std::string_view From(std::size_t i) const { return text_.substr(i, end_ - i); }
  bool HasPointIn(std::size_t from) const {
    return point_ != std::string_view::npos && point_ >= from && point_ < end_;
  }
  // Where the run of digits starting at i ends; the point ends it too.
  std::size_t DigitRunEnd(std::size_t i) const {
    const std::size_t stop = point_ < end_ && point_ >= i ? point_ : end_;
    while (stop - i >= 8 && EightDigits(LoadEight(text_.data() + i))) i += 8;
    while (i < stop && IsDigit(text_[i])) ++i;
    return i;
  }
  const char* Raw(std::size_t i) const { return text_.data() + i; }

 private:
  static bool Contains(std::string_view text, char c) { return std::memchr(text.data(), c, text.size()) != nullptr; }
  static bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

  std::string_view text_;
  std::size_t point_ = std::string_view::npos;
  std::size_t begin_ = 0, end_ = 0;
};

// The significant digits of a mantissa: at most 28 of them form N, the
// rest only round it and move the decimal exponent. The first 19 gather in
// one word, the next 9 in another, so that N needs one wide product.
class Mantissa {
 public:
  // A run of digits, all before the point or all after it.
  void AddDigits(const char* digits, std::size_t count, bool after_point) {
    const char* p = digits;
    const char* const end = digits + count;
    if (count_ == 0) {
      while (p < end && *p == '0') ++p;  // not significant
      if (after_point) exponent_ -= static_cast<int>(p - digits);
    }
    while (end - p >= 8 && count_ + 8 <= kHighDigits) {
      high_ = high_ * 100000000 + EightDigitValue(LoadEight(p));
      p += 8;
      count_ += 8;
      if (after_point) exponent_ -= 8;
    }
    while (p < end && count_ < kHighDigits) {
      high_ = high_ * 10 + unsigned(*p++ - '0');
      ++count_;
      if (after_point) --exponent_;
    }
    while (p < end && count_ < kSignificantDigits) {
      low_ = low_ * 10 + unsigned(*p++ - '0');
      ++count_;
      if (after_point) --exponent_;
    }
    if (p == end) return;
    // Beyond the 28th: the 29th rounds, the rest only tell whether it was a tie.
    if (!after_point) exponent_ += static_cast<int>(end - p);
    if (count_ == kSignificantDigits) {
      rounding_digit_ = *p++ - '0';
      ++count_;
    }
    for (; p < end && !sticky_; ++p) sticky_ = *p != '0';
  }

  // N rounded by the digits beyond the 28th, ties to even.
  uint128 N() const {
    const int low_digits = count_ > kHighDigits ? std::min(count_, kSignificantDigits) - kHighDigits : 0;
    const uint128 n = uint128(high_) * kPowersOfTen[low_digits] + low_;
    const bool odd = (n & 1) != 0;
    const bool up = rounding_digit_ > 5 || (rounding_digit_ == 5 && (sticky_ || odd));
    return up ? n + 1 : n;
  }
  int Exponent() const { return exponent_; }

 private:
  static constexpr int kHighDigits = 19;
  static constexpr std::uint64_t kPowersOfTen[10] = {1,      10,      100,      1000,      10000,
                                                     100000, 1000000, 10000000, 100000000, 1000000000};
  std::uint64_t high_ = 0;
  std::uint64_t low_ = 0;
  int count_ = 0;  // significant digits so far
  int exponent_ = 0;
  int rounding_digit_ = 0;
  bool sticky_ = false;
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
      case ScaleResult::kOverflow: return Infinity(negative);
      case ScaleResult::kUnderflow: return Zero(negative);
      case ScaleResult::kOk: break;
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

Extended ParseDecimal(std::string_view text, const NumberFormatSettings& format) {
  const Prepared s(text, format);
  if (s.Length() > kMaxLength) Fail(text);

  std::size_t i = s.Begin();
  const std::size_t end = s.End();
  while (i < end && s.At(i) == ' ') ++i;
  bool negative = false;
  if (i < end && (s.At(i) == '+' || s.At(i) == '-')) negative = s.At(i++) == '-';
  if (i == end) Fail(text);

  const char first = s.At(i);
  if (first != '.' && !IsDigit(first) && first != 'E' && first != 'e') {
    if (!s.HasPointIn(i)) {
      const std::string_view word = s.From(i);
      if (EqualsIgnoringAsciiCase(word, "inf")) return Infinity(negative);
      if (EqualsIgnoringAsciiCase(word, "nan")) return DefaultNaN();
    }
    Fail(text);
  }

  Mantissa mantissa;
  std::size_t run_end = s.DigitRunEnd(i);
  mantissa.AddDigits(s.Raw(i), run_end - i, false);
  i = run_end;
  if (i < end && s.At(i) == '.') {
    ++i;
    run_end = s.DigitRunEnd(i);
    mantissa.AddDigits(s.Raw(i), run_end - i, true);
    i = run_end;
  }
  int written_exponent = 0;
  if (i + 1 < end && (s.At(i) == 'E' || s.At(i) == 'e')) {
    ++i;
    bool exponent_negative = false;
    if (s.At(i) == '+' || s.At(i) == '-') exponent_negative = s.At(i++) == '-';
    while (i < end && IsDigit(s.At(i))) {
      if (written_exponent < kExponentDigitLimit) written_exponent = written_exponent * 10 + (s.At(i) - '0');
      ++i;
    }
    if (exponent_negative) written_exponent = -written_exponent;
  }
  if (i != end) Fail(text);

  const uint128 n = mantissa.N();
  const int x = EffectiveExponent(mantissa.Exponent(), written_exponent);
  if (n == 0 || x == -kExponentClamp) return Zero(negative);
  if (x == kExponentClamp) return Infinity(negative);
  return Convert(negative, n, x);
}

}  // namespace raylith

/*
 * Turns a double or extended value into text. NaN and infinity are read from the bit pattern; a
 * finite non-zero value becomes a 96-bit magnitude that DecimalDigits rounds to the form's widths,
 * and its decimal exponent picks positional or scientific layout in a TextBuffer. The minus sign
 * is prefixed last, unless OnlyZeroLike holds.
 */
#include "raylith/numeric/format.h"

#include <bit>
#include <cstring>

#include "decimal_digits.h"
#include "raylith/numeric/number_format.h"

namespace raylith {

namespace {

// Digits kept by the first, ties-to-even stage and digits finally shown; shown also caps
// positional layout at exponent shown − 1.
struct Form {
  int first_stage;
  int shown;
};
constexpr Form kGeneralBinary64{17, 15};
constexpr Form kGeneralExtended{21, 15};
constexpr Form kBrief{17, 2};

// The text is assembled in place; the longest one is "-d.ddddddddddddddE-dddd".
class TextBuffer {
 public:
  void Put(char c) { text_[length_++] = c; }
  void PutDigits(const ShownDigits& s, int from, int to) {
    std::memcpy(text_ + length_, s.digit.data() + from, static_cast<std::size_t>(to - from));
    length_ += to - from;
  }
  void PutZeros(int count) {
    for (int i = 0; i < count; ++i) Put('0');
  }
  // Digits come out lowest first, so they are reversed on output; the do-while writes "0" for n =
  // 0.
  void PutNumber(int n) {
    char reversed[8];
    int k = 0;
    do {
      reversed[k++] = static_cast<char>('0' + n % 10);
      n /= 10;
    } while (n != 0);
    while (k > 0) Put(reversed[--k]);
  }
  std::string_view View() const { return {text_, static_cast<std::size_t>(length_)}; }

 private:
  char text_[48];
  int length_ = 0;
};

// The index one past the last non-zero digit at or after `from`.
int TrimmedEnd(const ShownDigits& s, int from) {
  int end = s.count;
  while (end > from && s.digit[static_cast<std::size_t>(end - 1)] == '0') --end;
  return end;
}

// For x ≥ 0 the first x + 1 digits form the integer part, e.g. 1,2,3,4,5,0… with x = 2 gives
// "123.45" and 1,0,0… gives "100" with no separator; x = −3 with 2,5 gives "0.0025".
void Positional(const ShownDigits& s, char ds, TextBuffer& out) {
  const int x = s.exponent;
  if (x >= 0) {
    out.PutDigits(s, 0, x + 1);
    const int end = TrimmedEnd(s, x + 1);
    if (end > x + 1) {
      out.Put(ds);
      out.PutDigits(s, x + 1, end);
    }
  } else {
    out.Put('0');
    out.Put(ds);
    out.PutZeros(-x - 1);
    out.PutDigits(s, 0, TrimmedEnd(s, 0));
  }
}

void Scientific(const ShownDigits& s, char ds, TextBuffer& out) {
  out.PutDigits(s, 0, 1);
  const int end = TrimmedEnd(s, 1);
  if (end > 1) {
    out.Put(ds);
    out.PutDigits(s, 1, end);
  }
  out.Put('E');
  // No plus sign for positive exponents: 1,5 with exponent −7 gives "1.5E-7", with 7 it gives
  // "1.5E7".
  if (s.exponent < 0) out.Put('-');
  out.PutNumber(s.exponent < 0 ? -s.exponent : s.exponent);
}

// A minus sign in front of nothing but zeros and punctuation would show a
// negative zero; it is left out.
bool OnlyZeroLike(std::string_view text, const NumberFormatSettings& nf) {
  for (char c : text)
    if (c != '0' && c != nf.decimal_separator && c != 'E' && c != '+' && c != nf.thousands_separator) return false;
  return true;
}

std::string FormatExtended(long double value, Form form, const NumberFormatSettings& nf) {
  const ExtendedBits bits = BitsOf(value);
  const unsigned exponent = bits.BiasedExponent();
  constexpr std::uint64_t kLeadingBit = 1ULL << 63;

  // All-ones exponent: infinity only when no fraction bit below the leading one is set.
  if (exponent == 0x7fff) {
    if ((bits.significand & ~kLeadingBit) != 0) return "Nan";
    return bits.Negative() ? "-Inf" : "+Inf";
  }
  if (exponent != 0 && (bits.significand & kLeadingBit) == 0) return "Nan";  // no valid number
  // Zero of either sign, so negative zero prints "0".
  if (bits.significand == 0) return "0";

  BinaryMagnitude magnitude;
  // value = significand × 2^(e − 16446); moving the significand to bits 64–95 of m gives q = e −
  // 16478. A subnormal (e = 0) counts as e = 1 and is first shifted left until bit 63 is set.
  if (exponent == 0) {
    const int shift = std::countl_zero(bits.significand);
    magnitude.m = uint128(bits.significand << shift) << 32;
    magnitude.q = -16445 - shift - 32;
  } else {
    magnitude.m = uint128(bits.significand) << 32;
    magnitude.q = static_cast<int>(exponent) - 16478;
  }
  const ShownDigits digits = DecimalDigits(magnitude, form.first_stage, form.shown);
  TextBuffer body;
  // With 15 shown digits, exponents −5 to 14 are positional; Brief allows −5 to 1.
  if (digits.exponent >= -5 && digits.exponent <= form.shown - 1)
    Positional(digits, nf.decimal_separator, body);
  else
    Scientific(digits, nf.decimal_separator, body);
  const std::string_view text = body.View();
  if (bits.Negative() && !OnlyZeroLike(text, nf)) {
    std::string signed_text;
    signed_text.reserve(text.size() + 1);
    signed_text.push_back('-');
    signed_text.append(text);
    return signed_text;
  }
  return std::string(text);
}

}  // namespace

std::string FormatGeneral(double value, const NumberFormatSettings& format) {
  return FormatExtended(value, kGeneralBinary64, format);
}
std::string FormatGeneral(long double value, const NumberFormatSettings& format) {
  return FormatExtended(value, kGeneralExtended, format);
}
std::string FormatBrief(double value, const NumberFormatSettings& format) {
  return FormatExtended(value, kBrief, format);
}

}  // namespace raylith

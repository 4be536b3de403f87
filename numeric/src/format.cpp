#include "raylith/numeric/format.h"

#include <bit>

#include "decimal_digits.h"
#include "raylith/numeric/number_format.h"

namespace raylith {

namespace {

struct Form {
  int first_stage;
  int shown;
};
constexpr Form kGeneralBinary64{17, 15};
constexpr Form kGeneralExtended{21, 15};
constexpr Form kBrief{17, 2};

void AppendDigits(std::string& text, const ShownDigits& s, int from, int to) {
  for (int i = from; i < to; ++i) text.push_back(static_cast<char>('0' + s.digit[i]));
}

// The index one past the last non-zero digit at or after `from`.
int TrimmedEnd(const ShownDigits& s, int from) {
  int end = s.count;
  while (end > from && s.digit[end - 1] == 0) --end;
  return end;
}

std::string Positional(const ShownDigits& s, char ds) {
  std::string text;
  const int x = s.exponent;
  if (x >= 0) {
    AppendDigits(text, s, 0, x + 1);
    const int end = TrimmedEnd(s, x + 1);
    if (end > x + 1) {
      text.push_back(ds);
      AppendDigits(text, s, x + 1, end);
    }
  } else {
    text.push_back('0');
    text.push_back(ds);
    text.append(static_cast<std::size_t>(-x - 1), '0');
    AppendDigits(text, s, 0, TrimmedEnd(s, 0));
  }
  return text;
}

std::string Scientific(const ShownDigits& s, char ds) {
  std::string text;
  AppendDigits(text, s, 0, 1);
  const int end = TrimmedEnd(s, 1);
  if (end > 1) {
    text.push_back(ds);
    AppendDigits(text, s, 1, end);
  }
  text.push_back('E');
  if (s.exponent < 0) text.push_back('-');
  text += std::to_string(s.exponent < 0 ? -s.exponent : s.exponent);
  return text;
}

// A minus sign in front of nothing but zeros and punctuation would show a
// negative zero; it is left out.
bool OnlyZeroLike(const std::string& text, const NumberFormatSettings& nf) {
  for (char c : text)
    if (c != '0' && c != nf.decimal_separator && c != 'E' && c != '+' && c != nf.thousands_separator) return false;
  return true;
}

std::string FormatExtended(long double value, Form form) {
  const NumberFormatSettings nf = NumberFormat;
  const ExtendedBits bits = BitsOf(value);
  const unsigned exponent = bits.BiasedExponent();
  constexpr std::uint64_t kLeadingBit = 1ULL << 63;

  if (exponent == 0x7fff) {
    if ((bits.significand & ~kLeadingBit) != 0) return "Nan";
    return bits.Negative() ? "-Inf" : "+Inf";
  }
  if (exponent != 0 && (bits.significand & kLeadingBit) == 0) return "Nan";  // no valid number
  if (bits.significand == 0) return "0";

  BinaryMagnitude magnitude;
  if (exponent == 0) {
    const int shift = std::countl_zero(bits.significand);
    magnitude.m = uint128(bits.significand << shift) << 32;
    magnitude.q = -16445 - shift - 32;
  } else {
    magnitude.m = uint128(bits.significand) << 32;
    magnitude.q = static_cast<int>(exponent) - 16478;
  }
  const ShownDigits digits = DecimalDigits(magnitude, form.first_stage, form.shown);
  std::string text = digits.exponent >= -5 && digits.exponent <= form.shown - 1
                         ? Positional(digits, nf.decimal_separator)
                         : Scientific(digits, nf.decimal_separator);
  if (bits.Negative() && !OnlyZeroLike(text, nf)) text.insert(text.begin(), '-');
  return text;
}

}  // namespace

std::string FormatGeneral(double value) { return FormatExtended(value, kGeneralBinary64); }
std::string FormatGeneral(long double value) { return FormatExtended(value, kGeneralExtended); }
std::string FormatBrief(double value) { return FormatExtended(value, kBrief); }

}  // namespace raylith

// FormatGeneral and FormatBrief on arbitrary bit patterns: the first 8 bytes
// of an input are a binary64 value, the first 10 an extended one (read
// with FromBits, so unnormals, pseudo-denormals and pseudo-NaNs come up
// too), and an 11th byte, when there is one, picks the separators of one
// of the locales below: the format every call of the input is given.
//
// Every text must be "Nan", "+Inf", "-Inf", "0" exactly where the value
// calls for it, and otherwise a number text of the format with at most 15
// (FormatGeneral) or 2 (FormatBrief) significant digits, no trailing zero
// after the separator, the sign of the value, and a value that ParseDecimal,
// given the same format, reads back to within the rounding of those digits.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz_support.h"
#include "raylith/numeric/errors.h"
#include "raylith/numeric/extended.h"
#include "raylith/numeric/format.h"
#include "raylith/numeric/number_format.h"
#include "raylith/numeric/parse.h"

namespace raylith::fuzz {
namespace {

// Separator pairs of real locales, including one where both are the same.
constexpr std::array<NumberFormatSettings, 6> kLocales = {{
    {'.', ','},
    {',', '.'},
    {',', ' '},
    {'.', '\''},
    {',', '\xA0'},
    {'.', '.'},
}};

struct Rule {
  const char* name;
  int shown_digits;
  // One unit of the last digit that the first rounding stage keeps,
  // relative to the first digit; that rounding adds to the error of the
  // shown digits.
  long double first_stage_unit;
};
constexpr Rule kGeneralBinary64{"FormatGeneral(double)", 15, 1e-16L};
constexpr Rule kGeneralExtended{"FormatGeneral(long double)", 15, 1e-20L};
constexpr Rule kBrief{"FormatBrief(double)", 2, 1e-16L};

std::string Describe(const Rule& rule, ExtendedBits bits, const NumberFormatSettings& format, const std::string& text) {
  char hex[48];
  std::snprintf(hex, sizeof hex, "%04x:%016llx", bits.sign_exponent, static_cast<unsigned long long>(bits.significand));
  return std::string(rule.name) + " of the value with extended bits " + hex + " (separator \"" +
         Printable(std::string(1, format.decimal_separator)) + "\") gave \"" + Printable(text) + "\"";
}

long double ShownUnit(int shown_digits) { return shown_digits == 15 ? 1e-14L : 1e-1L; }

// A finite non-zero value: the text must be a number of the right sign that
// reads back to within half a unit of the last shown digit, plus what the
// first stage and the read-back may add. The near-half rule rounds up a
// dropped part from 0.498 units on (a 4, then 9s ending in 8 or 9), so the
// bound is 0.502 units, not 0.5. The last term covers the rounding of a
// read-back that lands among the extended subnormals.
void CheckNumber(const Rule& rule, long double x, ExtendedBits bits, const NumberFormatSettings& format,
                 const std::string& text) {
  if (text == "Nan" || text == "+Inf" || text == "-Inf" || text == "0")
    Fault("a finite non-zero value was shown as a word or as zero", Describe(rule, bits, format, text));
  if ((text[0] == '-') != bits.Negative())
    Fault("the sign of the text is not that of the value", Describe(rule, bits, format, text));

  long double back;
  try {
    back = ParseDecimal(text, format).Value();
  } catch (const EConvertError&) {
    Fault("ParseDecimal refuses the text", Describe(rule, bits, format, text));
  }
  const long double relative = 0.502L * ShownUnit(rule.shown_digits) + rule.first_stage_unit + 1e-18L;
  const long double smallest_subnormal = FromBits({0, 1});
  const long double limit = relative * std::min(std::fabs(x), std::fabs(back)) + smallest_subnormal;
  if (!(std::fabs(back - x) <= limit))
    Fault("the text does not read back to the value", Describe(rule, bits, format, text));
}

void CheckText(const Rule& rule, long double x, ExtendedBits bits, const NumberFormatSettings& format,
               const std::string& text) {
  if (const std::string fault = GrammarFault(text, format.decimal_separator, rule.shown_digits); !fault.empty())
    Fault("the text breaks the format's grammar: " + fault, Describe(rule, bits, format, text));

  switch (Classify(bits)) {
    case ExtendedClass::kQuietNaN:
    case ExtendedClass::kSignalingNaN:
      if (text != "Nan") Fault("a NaN was not shown as Nan", Describe(rule, bits, format, text));
      return;
    case ExtendedClass::kInfinity:
      if (text != (bits.Negative() ? "-Inf" : "+Inf"))
        Fault("an infinity was shown wrongly", Describe(rule, bits, format, text));
      return;
    case ExtendedClass::kZero:
      if (text != "0") Fault("a zero was not shown as 0", Describe(rule, bits, format, text));
      return;
    case ExtendedClass::kUnsupported:
      // With the exponent field all ones these are pseudo-infinities and
      // pseudo-NaNs: any of the three words, but never a number.
      if (bits.BiasedExponent() == 0x7fff ? text != "Nan" && text != "+Inf" && text != "-Inf" : text != "Nan")
        Fault("an invalid encoding was not shown as Nan", Describe(rule, bits, format, text));
      return;
    case ExtendedClass::kSubnormal:
    case ExtendedClass::kNormal: CheckNumber(rule, x, bits, format, text); return;
  }
}

void CheckBinary64(double value, const NumberFormatSettings& format) {
  const long double widened = value;  // exact; a signalling NaN comes out quiet, still a NaN
  const ExtendedBits bits = BitsOf(widened);
  CheckText(kGeneralBinary64, widened, bits, format, FormatGeneral(value, format));
  StartedUnit().ExpectUnchanged("after FormatGeneral(double)");
  CheckText(kBrief, widened, bits, format, FormatBrief(value, format));
  StartedUnit().ExpectUnchanged("after FormatBrief");
}

void CheckExtended(ExtendedBits bits, const NumberFormatSettings& format) {
  const long double value = FromBits(bits);
  CheckText(kGeneralExtended, value, bits, format, FormatGeneral(value, format));
  StartedUnit().ExpectUnchanged("after FormatGeneral(long double)");
}

}  // namespace
}  // namespace raylith::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace raylith;
  if (size < 8) return 0;
  fuzz::InputBytes input(data, size);
  ExtendedBits bits;
  bits.significand = input.Take<std::uint64_t>();
  bits.sign_exponent = input.Take<std::uint16_t>();
  // An input without the 11th byte reads it as zero: the first locale.
  const NumberFormatSettings& locale = fuzz::kLocales[input.Byte() % fuzz::kLocales.size()];

  fuzz::CheckBinary64(std::bit_cast<double>(bits.significand), locale);
  if (size >= 10) fuzz::CheckExtended(bits, locale);
  return 0;
}

// ParseDecimal on arbitrary bytes. The first two bytes of an input are the
// decimal and the thousands separator, the rest is the text.
//
// Whatever the text: ParseDecimal returns, or throws EConvertError whose
// message quotes the text byte for byte; it leaves the separators it is
// given as they were; a NaN is always the one NaN it produces. With
// separators that a locale could have (neither a digit nor "-" nor "E",
// which number texts themselves use), a finite result survives the trip
// through FormatGeneral: its text parses again, and for a normal number
// gives the same text a second time; and a numeral of at most 15
// significant digits comes back as the same number.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "raylith/numeric/errors.h"
#include "raylith/numeric/extended.h"
#include "raylith/numeric/format.h"
#include "raylith/numeric/number_format.h"
#include "raylith/numeric/parse.h"

namespace raylith::fuzz {
namespace {

bool CouldBeALocaleSeparator(char c) { return !(c >= '0' && c <= '9') && c != '-' && c != 'E'; }

std::string Describe(char ds, char ts, std::string_view text) {
  return "decimal separator \"" + Printable(std::string_view(&ds, 1)) + "\", thousands separator \"" +
         Printable(std::string_view(&ts, 1)) + "\", text \"" + Printable(text) + "\"";
}

// A decimal numeral reduced to its value: the significant digits without
// leading or trailing zeros, and the place value 10^exponent of the first.
struct Decimal {
  bool negative = false;
  std::string digits;
  long exponent = 0;
};

// `text` is a numeral written with "." (optional sign, digits, optional
// point and digits, optional exponent); nothing when it is not one.
std::optional<Decimal> ReadNumeral(std::string_view text) {
  Decimal d;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) d.negative = text[i++] == '-';
  std::string digits;
  long integer_digits = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    if (text[i] >= '0' && text[i] <= '9') {
      digits.push_back(text[i]);
      if (!point) ++integer_digits;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  long written = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
      if (written < 1000000) written = written * 10 + (text[i] - '0');
    if (negative) written = -written;
  }
  if (i != text.size()) return std::nullopt;
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return d;  // zero: no digits
  const std::size_t last = digits.find_last_not_of('0');
  d.digits = digits.substr(first, last - first + 1);
  d.exponent = integer_digits - static_cast<long>(first) - 1 + written;
  return d;
}

// The numeral as ParseDecimal reads it: the first decimal separator is the
// point, and control characters and spaces at the ends do not count.
std::optional<Decimal> ReadAccepted(std::string_view text, char ds) {
  std::string s(text);
  if (const std::size_t at = s.find(ds); at != std::string::npos) s[at] = '.';
  const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  std::size_t begin = 0, end = s.size();
  while (begin < end && blank(s[begin])) ++begin;
  while (end > begin && blank(s[end - 1])) --end;
  return ReadNumeral(std::string_view(s).substr(begin, end - begin));
}

// The text of a finite value must read back; the caller decides how closely.
Extended ReadBack(const std::string& formatted, const NumberFormatSettings& format, const std::string& context) {
  try {
    return ParseDecimal(formatted, format);
  } catch (const EConvertError&) {
    Fault("FormatGeneral made a text that ParseDecimal refuses", context + "\nformatted: \"" + formatted + "\"");
  }
}

void Check(char ds, char ts, std::string_view text) {
  const std::string context = Describe(ds, ts, text);
  // Not const: ParseDecimal sees it only through a const reference, and
  // must not write through that either.
  NumberFormatSettings format{ds, ts};
  Extended value;
  try {
    value = ParseDecimal(text, format);
  } catch (const EConvertError& e) {
    const std::string expected = "\"" + std::string(text) + "\" is an invalid float";
    if (e.Message() != expected)
      Fault("EConvertError does not quote the text exactly", context + "\nmessage: " + Printable(e.Message()));
    return;
  } catch (const std::exception& e) {
    Fault("ParseDecimal threw something other than EConvertError", context + "\nwhat(): " + Printable(e.what()));
  }
  if (format.decimal_separator != ds || format.thousands_separator != ts)
    Fault("ParseDecimal changed the separators it was given", context);

  const ExtendedBits bits = value.Bits();
  const ExtendedClass kind = Classify(bits);
  if ((kind == ExtendedClass::kQuietNaN || kind == ExtendedClass::kSignalingNaN) &&
      bits != ExtendedBits{0xffff, 0xC000000000000000ULL})
    Fault("a NaN other than the default one", context);
  if (kind == ExtendedClass::kUnsupported || kind == ExtendedClass::kSignalingNaN)
    Fault("ParseDecimal produced an encoding that is no valid operand", context);

  const bool finite =
      kind == ExtendedClass::kZero || kind == ExtendedClass::kSubnormal || kind == ExtendedClass::kNormal;
  if (!finite || !CouldBeALocaleSeparator(ds) || !CouldBeALocaleSeparator(ts)) return;

  const std::string formatted = FormatGeneral(value, format);
  const Extended again = ReadBack(formatted, format, context);

  // A numeral of at most 15 significant digits well inside the normal
  // range is read to within one unit of the 64th bit, which 15 digits
  // cannot see: its text must come out as the same decimal number.
  const std::optional<Decimal> typed = ReadAccepted(text, ds);
  if (typed && !typed->digits.empty() && typed->digits.size() <= 15 && typed->exponent >= -4900 &&
      typed->exponent <= 4900) {
    const std::optional<Decimal> shown = ReadAccepted(formatted, ds);
    if (!shown || shown->negative != typed->negative || shown->digits != typed->digits ||
        shown->exponent != typed->exponent)
      Fault("a numeral of at most 15 digits is not shown as the same number",
            context + "\nshown: \"" + formatted + "\"");
  }
  if (kind != ExtendedClass::kNormal) return;
  const std::string reformatted = FormatGeneral(again, format);
  if (reformatted != formatted)
    Fault("a normal value does not keep its text through a second parse",
          context + "\nfirst text: \"" + formatted + "\", second text: \"" + reformatted + "\"");
}

}  // namespace
}  // namespace raylith::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  raylith::fuzz::InputBytes input(data, size);
  const char ds = static_cast<char>(input.Byte());
  const char ts = static_cast<char>(input.Byte());
  const std::string_view text = input.Rest();
  raylith::fuzz::Check(ds, ts, text);
  raylith::fuzz::StartedUnit().ExpectUnchanged("after ParseDecimal");
  return 0;
}

/*
 * Turns Python numbers into the shortest decimal text that reads back as the same value, and
 * parses argument text into an Extended with "." as the decimal point.
 */
#include "element_inputs.h"

#include <charconv>
#include <system_error>

#include "raylith/numeric/errors.h"
#include "raylith/numeric/number_format.h"
#include "raylith/numeric/parse.h"

namespace raylith::python {

std::string DecimalTextOf(double value) {
  char buffer[64];
  // Without a format the shortest text that reads back as the same binary64.
  const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, written.ptr);
}

std::string DecimalTextOf(float value) {
  char buffer[64];
  const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, written.ptr);
}

Extended ReadArgument(std::string_view argument, const std::string& text) {
  try {
    // Only a parse failure becomes an ArgumentError naming the argument; any other exception from
    // ParseDecimal passes through unchanged.
    return ParseDecimal(text, kDecimalPointFormat);
  } catch (const EConvertError&) {
    throw ArgumentError(std::string(argument), Quoted(text) + " is not a number");
  }
}

}  // namespace raylith::python

#include "grouped_number.h"

#include <string>

#include "raylith/cli/usage_error.h"

namespace raylith::cli {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool AllDigits(std::string_view text) {
  for (const char c : text)
    if (!IsDigit(c)) return false;
  return true;
}

// A sign, digits that do not start with 0, ".", exactly three digits: how
// a grouped thousand is written. "0.125" is no grouping to anyone, and an
// exponent or a second "." makes the text something else.
bool LooksGrouped(std::string_view number) {
  if (!number.empty() && (number.front() == '+' || number.front() == '-')) number.remove_prefix(1);
  const std::size_t point = number.find('.');
  if (point == std::string_view::npos || point == 0) return false;
  const std::string_view whole = number.substr(0, point);
  const std::string_view group = number.substr(point + 1);
  return whole.front() != '0' && AllDigits(whole) && group.size() == 3 && AllDigits(group);
}

// The decimal reading with "." as the command line reads it, its trailing
// zeros dropped where there are any ("1.000" is "1.0"), else nothing.
std::string ShorterDecimal(std::string_view number) {
  std::string shorter(number);
  while (shorter.back() == '0' && shorter[shorter.size() - 2] != '.') shorter.pop_back();
  return shorter.size() < number.size() ? shorter : std::string();
}

}  // namespace

void RefuseGroupedNumber(std::string_view option, std::string_view number, const NumberFormatSettings& locale) {
  if (locale.thousands_separator != '.' || !LooksGrouped(number)) return;
  std::string grouped(number);
  grouped.erase(grouped.find('.'), 1);
  std::string decimal(number);
  decimal[decimal.find('.')] = locale.decimal_separator;
  const std::string shorter = ShorterDecimal(number);
  // The text is digits, a sign and one "." only: nothing to escape.
  throw UsageError(std::string(option) + " " + std::string(number) + ": in this locale . groups thousands; write " +
                   grouped + " for " + grouped + ", or " + decimal + (shorter.empty() ? "" : " or " + shorter) +
                   " for the decimal number");
}

}  // namespace raylith::cli

#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "raylith/cli/calc.h"
#include "raylith/numeric/number_format.h"

namespace raylith::testing {

// A locale with fixed separators, standing in for the user's.
class FixedLocale : public LocaleSource {
 public:
  FixedLocale(char16_t decimal, char16_t thousands) : decimal_(1, decimal), thousands_(1, thousands) {}
  std::optional<std::u16string> ReadItem(LocaleItem item) const override {
    return item == LocaleItem::kDecimalSeparator ? decimal_ : thousands_;
  }

 private:
  std::u16string decimal_;
  std::u16string thousands_;
};

struct CalcRun {
  int exit_code;
  std::string out;
  std::string err;

  // The output's lines, without their line ends (LF or CRLF).
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }
};

inline CalcRun RunCalc(const std::vector<std::string>& args, const LocaleSource& locale = FixedLocale(u'.', u',')) {
  std::ostringstream out;
  std::ostringstream err;
  const int code = cli::RunCalc(args, locale, out, err);
  return {code, out.str(), err.str()};
}

// The comma-separated fields of a csv line without quoted fields.
inline std::vector<std::string> SplitCsv(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, ',')) fields.push_back(field);
  if (!line.empty() && line.back() == ',') fields.emplace_back();
  return fields;
}

}  // namespace raylith::testing

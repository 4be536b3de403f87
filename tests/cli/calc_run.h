#pragma once

#include <gtest/gtest.h>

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

// Every row's text sits under its heading in the text table: a number ends
// where its heading ends, a text starts where its heading starts. `heading`
// is found in the header with the two spaces before it.
inline void ExpectUnderHeading(const std::vector<std::string>& lines, const std::string& heading, bool number,
                               bool (*applies)(const std::string& line) = nullptr) {
  ASSERT_FALSE(lines.empty());
  std::size_t found = lines[0].find("  " + heading);
  while (found != std::string::npos && found + 2 + heading.size() < lines[0].size() &&
         lines[0][found + 2 + heading.size()] != ' ')
    found = lines[0].find("  " + heading, found + 1);  // "pass" is not "passes"
  ASSERT_NE(found, std::string::npos) << heading << " in " << lines[0];
  const std::size_t start = found + 2;
  const std::size_t end = start + heading.size();
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (applies && !applies(line)) continue;
    if (number) {
      ASSERT_GE(line.size(), end) << heading << "\n" << line;
      EXPECT_NE(line[end - 1], ' ') << heading << "\n" << line;
      if (line.size() > end) {
        EXPECT_EQ(line[end], ' ') << heading << "\n" << line;
      }
    } else {
      ASSERT_GT(line.size(), start) << heading << "\n" << line;
      EXPECT_EQ(line[start - 1], ' ') << heading << "\n" << line;
      EXPECT_NE(line[start], ' ') << heading << "\n" << line;
    }
  }
}

}  // namespace raylith::testing

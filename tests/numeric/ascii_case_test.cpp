#include "raylith/numeric/ascii_case.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace raylith {
namespace {

// The bytes beside 'A'..'Z' ('@' and '[') and UTF-8 letters must come
// through untouched: only the 26 ASCII capitals fold.
TEST(AsciiCase, OnlyTheAsciiCapitalsFold) {
  EXPECT_EQ(AsciiLowerCase("@AZ[`az{"), "@az[`az{");
  EXPECT_EQ(AsciiLowerCase("\xC3\x84Nd"), "\xC3\x84nd");  // ÄNd: the Ä stays
  EXPECT_EQ(AsciiLowerCase(""), "");
}

TEST(AsciiCase, EqualsAndContains) {
  struct Case {
    std::string_view a;
    std::string_view b;
    bool equal;
    bool a_contains_b;
  };
  const Case cases[] = {
      {"Inf", "inf", true, true},         {"INF", "inf", true, true},
      {"in", "inf", false, false},        {"inf ", "inf", false, true},
      {"@", "`", false, false},  // 0x20 apart like 'A' and 'a': a fold by bit would match them
      {"[", "{", false, false},           {"\xC3\x84", "\xC3\xA4", false, false},  // Ä and ä: not ASCII
      {"LISAF:Cr", "saf:c", false, true}, {"YAG:Nd", "", false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EqualsIgnoringAsciiCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
    EXPECT_EQ(ContainsIgnoringAsciiCase(c.a, c.b), c.a_contains_b) << c.a << " / " << c.b;
  }
}

}  // namespace
}  // namespace raylith

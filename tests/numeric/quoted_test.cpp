#include "raylith/numeric/quoted.h"

#include <gtest/gtest.h>

#include <string_view>

namespace raylith {
namespace {

// What a message may carry of a user's text: printable UTF-8 as it is, and
// everything that could break its line, steer a terminal or make the
// message invalid UTF-8 written out as escapes.
TEST(Quoted, EscapesControlsAndBytesThatAreNotUtf8) {
  struct Case {
    std::string_view text;
    std::string_view quoted;
  };
  const Case cases[] = {
      {"", "\"\""},
      {"Nd:YAG", "\"Nd:YAG\""},
      {"Ti:sapphire \xC3\xA9\xE2\x80\x8B\xF0\x9F\x94\xA5", "\"Ti:sapphire \xC3\xA9\xE2\x80\x8B\xF0\x9F\x94\xA5\""},
      {"a\nb\tc\rd", "\"a\\u000Ab\\u0009c\\u000Dd\""},
      {std::string_view("\x00\x1F", 2), "\"\\u0000\\u001F\""},
      {"\x1B[2J\x7F", "\"\\u001B[2J\\u007F\""},
      // C1 controls are characters of two bytes: U+0085 (next line), U+009B
      // (a terminal's CSI); U+00A0 after them is printable.
      {"\xC2\x85\xC2\x9B\xC2\xA0", "\"\\u0085\\u009B\xC2\xA0\""},
      {"\xFF", "\"\\xFF\""},
      {"\x80x", "\"\\x80x\""},                           // a continuation byte alone
      {"\xC3", "\"\\xC3\""},                             // a sequence cut short
      {"\xC0\xAF", "\"\\xC0\\xAF\""},                    // an overlong '/'
      {"\xED\xA0\x80", "\"\\xED\\xA0\\x80\""},           // a surrogate
      {"\xF4\x90\x80\x80", "\"\\xF4\\x90\\x80\\x80\""},  // beyond U+10FFFF
      {"\xE2\x82", "\"\\xE2\\x82\""},                    // three bytes announced, two given
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Quoted(c.text), c.quoted) << c.quoted;
    EXPECT_EQ('"' + ShownText(c.text) + '"', c.quoted) << c.quoted;
  }
}

}  // namespace
}  // namespace raylith

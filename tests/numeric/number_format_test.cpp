#include "raylith/numeric/number_format.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "raylith/numeric/errors.h"
#include "raylith/numeric/format.h"
#include "raylith/numeric/parse.h"

namespace raylith {
namespace {

using Text = std::optional<std::u16string>;

class FakeLocale : public LocaleSource {
 public:
  FakeLocale(Text decimal, Text thousands) : decimal_(std::move(decimal)), thousands_(std::move(thousands)) {}
  Text ReadItem(LocaleItem item) const override {
    return item == LocaleItem::kDecimalSeparator ? decimal_ : thousands_;
  }

 private:
  Text decimal_, thousands_;
};

TEST(SeparatorFromLocaleText, ChoiceAndMapping) {
  const struct {
    Text text;
    char decimal;    // read as the decimal separator (default ".")
    char thousands;  // read as the thousands separator (default ",")
  } cases[] = {
      {std::nullopt, '.', ','},
      {u"", '.', ','},
      {u",", ',', ','},
      {u".", '.', '.'},
      {u"'", '\'', '\''},
      {u"\u00A0", ' ', ' '},
      {u"\u202F", ' ', ' '},
      {u"\u2009", ' ', ' '},
      {u"\u2002", ' ', ' '},
      {u"\u2003", ' ', ' '},
      {u"\u00B7", '.', '.'},
      {u"\u066B", ',', ','},
      {u"\u066C", '\'', '\''},
      {u"\u02D9", '\'', '\''},
      {u"\u2396", '\'', '\''},
      {u"\u2014", '-', '-'},
      {u"\u00E9", '.', ','},  // no byte stands for it: the default
      {u" ,", ',', ','},      // the first character that is not a space
      {u"\u00A0\u2009.", '.', '.'},
      {u"  ", ' ', ' '},  // all spaces: the last one
      {u"\u00A0\u00A0", ' ', ' '},
      {u"ab", 'a', 'a'},
      {u"abcd", '.', ','},        // four characters do not fit the buffer
      {u"\U0001F600", '.', ','},  // a surrogate pair is two characters, neither maps
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SeparatorFromLocaleText(c.text, LocaleItem::kDecimalSeparator), c.decimal);
    EXPECT_EQ(SeparatorFromLocaleText(c.text, LocaleItem::kThousandsSeparator), c.thousands);
  }
}

TEST(LoadNumberFormat, EachLoadReadsTheLocaleAfreshForTheConversions) {
  const NumberFormatSettings comma = LoadNumberFormat(FakeLocale(u",", u"\u00A0"));
  EXPECT_EQ(comma, (NumberFormatSettings{',', ' '}));
  EXPECT_EQ(FormatGeneral(2.5, comma), "2,5");
  EXPECT_THROW(ParseDecimal("2.5", comma), EConvertError);

  const NumberFormatSettings point = LoadNumberFormat(FakeLocale(u".", u","));
  EXPECT_EQ(point, (NumberFormatSettings{'.', ','}));
  EXPECT_EQ(FormatGeneral(2.5, point), "2.5");

  EXPECT_EQ(LoadNumberFormat(FakeLocale(std::nullopt, std::nullopt)), (NumberFormatSettings{'.', ','}));
  EXPECT_EQ(kDecimalPointFormat, (NumberFormatSettings{'.', ','}));
}

}  // namespace
}  // namespace raylith

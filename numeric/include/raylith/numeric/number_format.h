#pragma once

#include <optional>
#include <string>

namespace raylith {

// The separators that the conversions write and read. Each is one byte, as
// in every number text. Every conversion is given the settings it uses: the
// window keeps its own, read from the locale at start-up and again at every
// change of the regional settings; raylith-calc reads them once per run.
struct NumberFormatSettings {
  char decimal_separator = '.';
  char thousands_separator = ',';
  friend bool operator==(const NumberFormatSettings&, const NumberFormatSettings&) = default;
};

// The separators of scripts and of the csv and json that programs read, and
// those of a locale that cannot be read.
inline constexpr NumberFormatSettings kDecimalPointFormat{'.', ','};

enum class LocaleItem { kDecimalSeparator, kThousandsSeparator };

// Where the user's locale comes from. The platform layer (Qt's system locale
// in the program, any text at all in tests) answers with the item's text in
// UTF-16, or with nothing when the platform cannot tell.
class LocaleSource {
 public:
  virtual ~LocaleSource() = default;
  virtual std::optional<std::u16string> ReadItem(LocaleItem item) const = 0;
};

// The one byte that a locale text stands for: the rules that turn "a
// narrow no-break space" or "an Arabic decimal separator" into a separator
// the conversions can use, with the item's default where nothing fits.
char SeparatorFromLocaleText(const std::optional<std::u16string>& text, LocaleItem item);

// The separators of the user's locale: read at start-up, and again whenever
// the platform reports a change of the regional settings.
NumberFormatSettings LoadNumberFormat(const LocaleSource& source);

}  // namespace raylith

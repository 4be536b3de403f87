#pragma once

#include <optional>
#include <string>

namespace raylith {

// The process-wide separators. Each is one byte, as in every number text.
struct NumberFormatSettings {
  char decimal_separator = '.';
  char thousands_separator = ',';
  friend bool operator==(const NumberFormatSettings&, const NumberFormatSettings&) = default;
};

// Read by every conversion at the moment of the call. Replaced by
// LoadNumberFormat: the window's at start-up and at every change of the
// regional settings, raylith-calc's once per run (it sets "." for csv and
// json itself); tests set it directly.
extern NumberFormatSettings NumberFormat;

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

// At start-up, and again whenever the platform reports a change of the
// regional settings.
void LoadNumberFormat(const LocaleSource& source);

}  // namespace raylith

#include "raylith/numeric/number_format.h"

namespace raylith {

namespace {

// Regional settings hold a separator of at most three characters (Windows
// allows no more); a longer text is not one and counts as unreadable.
constexpr std::size_t kMaxItemLength = 3;

char DefaultFor(LocaleItem item) { return item == LocaleItem::kDecimalSeparator ? '.' : ','; }

bool IsWideOrNarrowSpace(char16_t c) {
  return c == u'\u00A0' || c == u'\u2002' || c == u'\u2003' || c == u'\u2009' || c == u'\u202F';
}

bool IsSpaceLike(char16_t c) { return c == u' ' || IsWideOrNarrowSpace(c); }

// Of a two- or three-character text, the first that is not a space, or the
// last one when everything before it is.
char16_t ChosenCharacter(const std::u16string& text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i)
    if (!IsSpaceLike(text[i])) return text[i];
  return text.back();
}

char ByteFor(char16_t c, char fallback) {
  if (c <= 0x7F) return static_cast<char>(c);
  if (IsWideOrNarrowSpace(c)) return ' ';
  switch (c) {
    case u'\u00B7': return '.';
    case u'\u066B': return ',';
    case u'\u02D9':
    case u'\u066C':
    case u'\u2396': return '\'';
    case u'\u2014': return '-';
    default: return fallback;
  }
}

}  // namespace

char SeparatorFromLocaleText(const std::optional<std::u16string>& text, LocaleItem item) {
  const char fallback = DefaultFor(item);
  if (!text || text->empty() || text->size() > kMaxItemLength) return fallback;
  return ByteFor(ChosenCharacter(*text), fallback);
}

NumberFormatSettings LoadNumberFormat(const LocaleSource& source) {
  NumberFormatSettings settings;
  settings.decimal_separator =
      SeparatorFromLocaleText(source.ReadItem(LocaleItem::kDecimalSeparator), LocaleItem::kDecimalSeparator);
  settings.thousands_separator =
      SeparatorFromLocaleText(source.ReadItem(LocaleItem::kThousandsSeparator), LocaleItem::kThousandsSeparator);
  return settings;
}

}  // namespace raylith

#include "raylith/numeric/number_format.h"

namespace raylith {

NumberFormatSettings NumberFormat;

namespace {

// The platform hands the item over in a buffer of four UTF-16 code units,
// terminator included: a longer text does not fit and counts as unreadable.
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
    case u'\u00B7':
      return '.';
    case u'\u066B':
      return ',';
    case u'\u02D9':
    case u'\u066C':
    case u'\u2396':
      return '\'';
    case u'\u2014':
      return '-';
    default:
      return fallback;
  }
}

NumberFormatSettings ReadSettings(const LocaleSource& source) {
  NumberFormatSettings settings;
  settings.decimal_separator =
      SeparatorFromLocaleText(source.ReadItem(LocaleItem::kDecimalSeparator), LocaleItem::kDecimalSeparator);
  settings.thousands_separator =
      SeparatorFromLocaleText(source.ReadItem(LocaleItem::kThousandsSeparator), LocaleItem::kThousandsSeparator);
  return settings;
}

}  // namespace

char SeparatorFromLocaleText(const std::optional<std::u16string>& text, LocaleItem item) {
  const char fallback = DefaultFor(item);
  if (!text || text->empty() || text->size() > kMaxItemLength) return fallback;
  return ByteFor(ChosenCharacter(*text), fallback);
}

void LoadNumberFormat(const LocaleSource& source) { NumberFormat = ReadSettings(source); }

void ReloadNumberFormat(const LocaleSource& source) { NumberFormat = ReadSettings(source); }

std::u16string Utf16FromUtf8(const std::string& utf8) {
  constexpr char32_t kReplacement = 0xFFFD;
  std::u16string out;
  std::size_t i = 0;
  const std::size_t n = utf8.size();
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(utf8[k]); };
  while (i < n) {
    const unsigned char lead = byte(i);
    int extra = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
      cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3, cp = lead & 0x07, minimum = 0x10000;
    } else {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    std::size_t k = 1;
    for (; k <= std::size_t(extra) && i + k < n && (byte(i + k) & 0xC0) == 0x80; ++k) cp = (cp << 6) | (byte(i + k) & 0x3F);
    if (k <= std::size_t(extra) || cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(kReplacement);
      i += k;
      continue;
    }
    i += k;
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

}  // namespace raylith

#include "medium_name.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#ifdef RAYLITH_HAS_UTF8PROC
#include <utf8proc.h>
#endif

#include "raylith/media_file/user_medium.h"
#include "raylith/numeric/ascii_case.h"
#include "raylith/numeric/utf8.h"

namespace raylith::media_file_detail {

namespace {

std::string CodePointName(std::uint32_t code_point) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code_point));
  return text;
}

#ifdef RAYLITH_HAS_UTF8PROC
utf8proc_category_t CategoryOf(std::uint32_t code_point) {
  return utf8proc_category(static_cast<utf8proc_int32_t>(code_point));
}
// Format characters (zero-width space, the bidirectional overrides and
// marks, ...) show nothing or reorder what is around them, so a name
// holding one looks like another name.
bool IsFormat(std::uint32_t code_point) { return CategoryOf(code_point) == UTF8PROC_CATEGORY_CF; }
bool IsWhiteSpace(std::uint32_t code_point) {
  const utf8proc_category_t category = CategoryOf(code_point);
  return category == UTF8PROC_CATEGORY_ZS || category == UTF8PROC_CATEGORY_ZL || category == UTF8PROC_CATEGORY_ZP;
}
#else
bool IsFormat(std::uint32_t) { return false; }
bool IsWhiteSpace(std::uint32_t code_point) { return code_point == ' '; }
#endif

// The first and the last character of a non-empty valid UTF-8 string.
std::uint32_t FirstCodePoint(std::string_view text) { return Utf8At(text, 0).code_point; }
std::uint32_t LastCodePoint(std::string_view text) {
  std::size_t start = text.size() - 1;
  while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
  return Utf8At(text, start).code_point;
}

bool AllAsciiDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::size_t CharacterCount(std::string_view utf8) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < utf8.size(); i += Utf8At(utf8, i).length) ++count;
  return count;
}

std::optional<std::string> NameFault(std::string_view name) {
  if (name.empty()) return "must not be empty";
  for (std::size_t i = 0; i < name.size();) {
    const Utf8Character c = Utf8At(name, i);
    if (c.valid && IsControl(c.code_point))
      return "must not hold a control character (it holds " + CodePointName(c.code_point) + ")";
    if (c.valid && IsFormat(c.code_point))
      return "must not hold an invisible format or direction character (it holds " + CodePointName(c.code_point) + ")";
    i += c.length;
  }
  if (IsWhiteSpace(FirstCodePoint(name)) || IsWhiteSpace(LastCodePoint(name)))
    return "must not start or end with a space";
  if (const std::size_t count = CharacterCount(name); count > kMediumNameMaxCharacters)
    return "must have at most " + std::to_string(kMediumNameMaxCharacters) + " characters (it has " +
           std::to_string(count) + ")";
  // raylith-calc takes a medium by a part of its name, but "all" and a
  // number mean something else there, so such a name could not be chosen.
  if (FoldedName(name) == "all") return "must not be \"all\", which raylith-calc reads as every medium";
  if (AllAsciiDigits(name)) return "must not be all digits, which raylith-calc reads as a position";
  return std::nullopt;
}

std::string FoldedName(std::string_view name) {
#ifdef RAYLITH_HAS_UTF8PROC
  utf8proc_uint8_t* mapped = nullptr;
  const utf8proc_ssize_t length = utf8proc_map(
      reinterpret_cast<const utf8proc_uint8_t*>(name.data()), static_cast<utf8proc_ssize_t>(name.size()), &mapped,
      static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPAT | UTF8PROC_COMPOSE | UTF8PROC_CASEFOLD));
  const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owned(mapped, &std::free);
  // Only a name that is not UTF-8 fails, and the parser gives none such.
  if (length >= 0) return std::string(reinterpret_cast<const char*>(mapped), static_cast<std::size_t>(length));
#endif
  return AsciiLowerCase(name);
}

bool DifferInCaseOnly(std::string_view a, std::string_view b) { return AsciiLowerCase(a) == AsciiLowerCase(b); }

}  // namespace raylith::media_file_detail

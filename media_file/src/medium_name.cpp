#include "medium_name.h"

#include <cstdint>
#include <cstdio>

#include "raylith/media_file/user_medium.h"
#include "raylith/numeric/ascii_case.h"
#include "utf8.h"

namespace raylith::media_file_detail {

namespace {

std::string CodePointName(std::uint32_t code_point) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code_point));
  return text;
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
    i += c.length;
  }
  if (const std::size_t count = CharacterCount(name); count > kMediumNameMaxCharacters)
    return "must have at most " + std::to_string(kMediumNameMaxCharacters) + " characters (it has " +
           std::to_string(count) + ")";
  return std::nullopt;
}

std::string FoldedName(std::string_view name) { return AsciiLowerCase(name); }

}  // namespace raylith::media_file_detail

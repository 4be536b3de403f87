#include "medium_name.h"

#include <cstdint>
#include <cstdio>

#include "raylith/media_file/user_medium.h"

namespace raylith::media_file_detail {

namespace {

bool IsContinuationByte(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// C0, DEL and C1: none of them shows as a character in a list.
bool IsControl(std::uint32_t code_point) { return code_point < 0x20 || (code_point >= 0x7F && code_point <= 0x9F); }

// The first control character of a valid UTF-8 string, if any.
std::optional<std::uint32_t> FirstControl(std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    std::uint32_t code_point = lead;
    std::size_t length = 1;
    if (lead >= 0xF0) {
      code_point = lead & 0x07u;
      length = 4;
    } else if (lead >= 0xE0) {
      code_point = lead & 0x0Fu;
      length = 3;
    } else if (lead >= 0xC0) {
      code_point = lead & 0x1Fu;
      length = 2;
    }
    for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k)
      code_point = (code_point << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
    if (IsControl(code_point)) return code_point;
    i += length;
  }
  return std::nullopt;
}

std::string CodePointName(std::uint32_t code_point) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code_point));
  return text;
}

}  // namespace

std::size_t CharacterCount(std::string_view utf8) {
  std::size_t count = 0;
  for (const char c : utf8)
    if (!IsContinuationByte(static_cast<unsigned char>(c))) ++count;
  return count;
}

std::optional<std::string> NameFault(std::string_view name) {
  if (name.empty()) return "must not be empty";
  if (const auto control = FirstControl(name))
    return "must not hold a control character (it holds " + CodePointName(*control) + ")";
  if (const std::size_t count = CharacterCount(name); count > kMediumNameMaxCharacters)
    return "must have at most " + std::to_string(kMediumNameMaxCharacters) + " characters (it has " +
           std::to_string(count) + ")";
  return std::nullopt;
}

std::string FoldedName(std::string_view name) {
  std::string folded(name);
  for (char& c : folded)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return folded;
}

}  // namespace raylith::media_file_detail

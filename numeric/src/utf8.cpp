/*
 * Decodes the UTF-8 character at an offset and classifies code points as control characters; on
 * any invalid form the lead byte comes back as code point with length 1, so a caller advances one
 * byte.
 */
#include "raylith/numeric/utf8.h"

namespace raylith {

Utf8Character Utf8At(std::string_view text, std::size_t offset) {
  const auto lead = static_cast<unsigned char>(text[offset]);
  const Utf8Character invalid{lead, 1, false};
  std::size_t length;
  std::uint32_t code_point;
  if (lead < 0x80) return {lead, 1, true};
  // Leads 0xC0 and 0xC1 only begin overlong two-byte forms, so two-byte leads start at 0xC2.
  if (lead >= 0xC2 && lead < 0xE0) {
    length = 2, code_point = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead < 0xF0) {
    length = 3, code_point = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead < 0xF5) {
    length = 4, code_point = lead & 0x07u;
  } else {
    return invalid;
  }
  // A sequence cut off by the end of the text is invalid.
  if (offset + length > text.size()) return invalid;
  for (std::size_t k = 1; k < length; ++k) {
    const auto byte = static_cast<unsigned char>(text[offset + k]);
    if ((byte & 0xC0) != 0x80) return invalid;
    code_point = (code_point << 6) | (byte & 0x3Fu);
  }
  // Overlong forms, surrogates and values beyond Unicode are not UTF-8.
  constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code_point < kSmallest[length] || (code_point >= 0xD800 && code_point <= 0xDFFF) || code_point > 0x10FFFF)
    return invalid;
  return {code_point, length, true};
}

// C0 controls, DEL and the C1 range.
bool IsControl(std::uint32_t code_point) { return code_point < 0x20 || (code_point >= 0x7F && code_point <= 0x9F); }

}  // namespace raylith

#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace raylith {

// One character of a UTF-8 text: its code point and its length in bytes.
// A byte that starts no valid sequence is a character of length 1 that is
// not valid.
struct Utf8Character {
  std::uint32_t code_point;
  std::size_t length;
  bool valid;
};
Utf8Character Utf8At(std::string_view text, std::size_t offset);

// C0, DEL and C1: none of them shows as a character in a list or a line.
bool IsControl(std::uint32_t code_point);

}  // namespace raylith

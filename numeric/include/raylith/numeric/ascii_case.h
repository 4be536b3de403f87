#pragma once

#include <string>
#include <string_view>

namespace raylith {

// Case folding of the ASCII letters only, never by the C locale: which
// words and names match ("Inf", a medium's list text) must not depend on
// the machine's settings. Every other byte, UTF-8 included, stays as it is.
constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);

// Whether `part` occurs somewhere in `text`, ASCII case ignored.
bool ContainsIgnoringAsciiCase(std::string_view text, std::string_view part);

// The text with its ASCII letters in lower case.
std::string AsciiLowerCase(std::string_view text);

}  // namespace raylith

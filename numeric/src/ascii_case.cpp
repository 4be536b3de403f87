/*
 * Compares and lowers text byte by byte with AsciiLower, so only A to Z change and UTF-8 sequences
 * compare as raw bytes.
 */
#include "raylith/numeric/ascii_case.h"

#include <algorithm>

namespace raylith {

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  // Folding keeps every byte, so texts of different lengths never match.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

bool ContainsIgnoringAsciiCase(std::string_view text, std::string_view part) {
  // An empty part is found in any non-empty text, but not in empty text.
  const auto it = std::search(text.begin(), text.end(), part.begin(), part.end(),
                              [](char a, char b) { return AsciiLower(a) == AsciiLower(b); });
  return it != text.end();
}

std::string AsciiLowerCase(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) c = AsciiLower(c);
  return lowered;
}

}  // namespace raylith

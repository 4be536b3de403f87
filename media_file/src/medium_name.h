#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace raylith::media_file_detail {

// The rules a list text follows on its own (not against other names), for a
// valid UTF-8 string: why `name` breaks them, or nothing.
std::optional<std::string> NameFault(std::string_view name);

// The name as the user reads it, for finding repeats: normalised (NFKC) and
// case folded, so that "lisaf:cr" repeats "LISAF:Cr" and a fullwidth or
// ligature twin repeats its original. Without the Unicode library (a build
// for Windows) only ASCII letters are folded.
std::string FoldedName(std::string_view name);

// Whether the names are told apart by ASCII case at most, for saying why
// two names repeat each other.
bool DifferInCaseOnly(std::string_view a, std::string_view b);

// Unicode code points in a valid UTF-8 string.
std::size_t CharacterCount(std::string_view utf8);

}  // namespace raylith::media_file_detail

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace raylith::media_file_detail {

// The rules a list text follows on its own (not against other names), for a
// valid UTF-8 string: why `name` breaks them, or nothing.
std::optional<std::string> NameFault(std::string_view name);

// The name with ASCII letters in lower case, for comparing names as the
// user reads them: "lisaf:cr" repeats "LISAF:Cr".
std::string FoldedName(std::string_view name);

// Unicode code points in a valid UTF-8 string.
std::size_t CharacterCount(std::string_view utf8);

}  // namespace raylith::media_file_detail

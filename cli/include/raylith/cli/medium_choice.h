#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace raylith::cli {

// The positions of the list as the messages name them: "1 to 19".
std::string MediumRange();

// The list indexes a MEDIUM argument names: its position in the list from 1,
// a case-insensitive part of exactly one list text, or "all" for every
// medium in list order. Throws UsageError naming the problem, and
// for an ambiguous part the media it matches.
std::vector<std::int32_t> ChooseMedia(std::string_view argument);

}  // namespace raylith::cli

#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace raylith::cli {

// The list indexes (0 to 18) a MEDIUM argument names: its position 1 to 19,
// a case-insensitive part of exactly one list text, or "all" for every
// medium in list order. Throws UsageError naming the problem, and
// for an ambiguous part the media it matches.
std::vector<std::int32_t> ChooseMedia(std::string_view argument);

}  // namespace raylith::cli

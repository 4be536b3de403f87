#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "raylith/cli/medium_positions.h"
#include "raylith/physics/medium_list.h"

namespace raylith::cli {

// The positions of the list as the messages name them: "1 to 19", or up to
// the last of the user's media.
std::string MediumRange(const MediumList& media, const MediumPositions& positions = {});

// The list text of the medium at a list index.
std::string_view ListText(const MediumList& media, std::int32_t index);

// The list indexes a MEDIUM argument names: its position from 1, a whole
// list text (case ignored), else a case-insensitive part of exactly one list
// text, or "all" for every medium in list order. Throws UsageError naming
// the problem, and for an ambiguous part the media it matches; for the
// position of a medium the media file left out, the medium and each of its
// problems.
std::vector<std::int32_t> ChooseMedia(const MediumList& media, std::string_view argument,
                                      const MediumPositions& positions = {});

}  // namespace raylith::cli

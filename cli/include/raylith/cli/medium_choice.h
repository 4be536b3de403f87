#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "raylith/media_file/medium_choice.h"
#include "raylith/media_file/medium_positions.h"
#include "raylith/physics/medium_list.h"

namespace raylith::cli {

// The list indexes a MEDIUM argument names (MediaNamedBy); a problem is a
// UsageError with MediaNamedBy's lines.
std::vector<std::int32_t> ChooseMedia(const MediumList& media, std::string_view argument,
                                      const MediumPositions& positions = {});

}  // namespace raylith::cli

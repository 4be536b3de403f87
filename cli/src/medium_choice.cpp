/*
 * Chooses the media that a command-line argument names, and turns MediaNamedBy's MediumNotChosen
 * into a UsageError carrying the same lines.
 */
#include "raylith/cli/medium_choice.h"

#include <algorithm>
#include <string>

#include "raylith/cli/usage_error.h"
#include "raylith/physics/medium_list.h"

namespace raylith::cli {

std::vector<std::int32_t> ChooseMedia(const MediumList& media, std::string_view argument,
                                      const MediumPositions& positions) {
  try {
    return MediaNamedBy(media, argument, positions);
  } catch (const MediumNotChosen& not_chosen) {
    throw UsageError(not_chosen.Lines());
  }
}

}  // namespace raylith::cli

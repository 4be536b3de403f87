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

void FitToTheList(const MediumList& media, std::span<Column> columns, const MediumPositions& positions) {
  const std::span<const LaserMedium> list = media.Entries();
  const int longest_text = LongestListText(list);
  const int highest_position = static_cast<int>(std::to_string(positions.LastPosition(media)).size());
  for (Column& column : columns) {
    if (column.key == "medium") column.width = std::max(column.width, longest_text);
    if (column.key == "position") column.width = std::max(column.width, highest_position);
  }
}

}  // namespace raylith::cli

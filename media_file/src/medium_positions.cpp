/*
 * Maps between list indexes and the positions users type. The constructor numbers the built-in
 * media 1 to built_in, then gives each table the next number in file order. It records the
 * positions of kept tables in list order and keeps each left-out table with its problems. Both
 * vectors come out ascending, which the binary search in IndexAt relies on. Indexes and positions
 * outside the user's kept media map by plus or minus one, so a default object is the identity.
 */
#include "raylith/media_file/medium_positions.h"

#include <algorithm>

namespace raylith {

MediumPositions::MediumPositions(std::size_t built_in, std::span<const MediumTable> tables)
    : built_in_(static_cast<std::int32_t>(built_in)) {
  // Starting at built_in, the first table gets position built_in + 1.
  std::int32_t position = built_in_;
  for (const MediumTable& table : tables) {
    ++position;
    if (table.kept)
      kept_positions_.push_back(position);
    else
      left_out_.push_back({position, table.name, table.problems});
  }
}

std::int32_t MediumPositions::PositionOf(std::int32_t index) const {
  const std::int32_t user_index = index - built_in_;
  // A negative user_index is a built-in medium, and it falls through to index + 1 like any index
  // past the kept media.
  if (user_index >= 0 && static_cast<std::size_t>(user_index) < kept_positions_.size())
    return kept_positions_[static_cast<std::size_t>(user_index)];
  return index + 1;
}

std::optional<std::int32_t> MediumPositions::IndexAt(std::int32_t position) const {
  // Checked first, so a left-out position yields nothing. Example: 19 built-in media and tables
  // kept, left out, kept give kept_positions_ {20, 22}. IndexAt(22) finds 22 at offset 1 and
  // returns index 20.
  if (LeftOutAt(position) != nullptr) return std::nullopt;
  const auto kept = std::lower_bound(kept_positions_.begin(), kept_positions_.end(), position);
  if (kept != kept_positions_.end() && *kept == position)
    return built_in_ + static_cast<std::int32_t>(kept - kept_positions_.begin());
  // Built-in positions, and any position not recorded above, map back by minus one.
  return position - 1;
}

const LeftOutMedium* MediumPositions::LeftOutAt(std::int32_t position) const {
  const auto at = std::find_if(left_out_.begin(), left_out_.end(),
                               [position](const LeftOutMedium& medium) { return medium.position == position; });
  // The pointer points into left_out_ and is valid only as long as this object lives.
  return at == left_out_.end() ? nullptr : &*at;
}

std::int32_t MediumPositions::LastPosition(const MediumList& media) const {
  // For an empty list last_listed is 0, so only a left-out medium can raise the result.
  const std::int32_t last_listed = media.size() == 0 ? 0 : PositionOf(static_cast<std::int32_t>(media.size()) - 1);
  return left_out_.empty() ? last_listed : std::max(last_listed, left_out_.back().position);
}

}  // namespace raylith

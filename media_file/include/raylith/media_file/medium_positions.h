#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "raylith/media_file/media_file.h"
#include "raylith/physics/medium_list.h"

namespace raylith {

// A medium of the user's file that was left out for its problems.
struct LeftOutMedium {
  std::int32_t position = 0;
  std::string name;  // empty when the file gives none that can be read
  std::vector<std::string> problems;
};

// The numbers media are named by (raylith-calc, the Python module): the built-in media from 1, then
// each [[medium]] table of the user's file at its place in the file, kept
// or left out. A medium left out keeps its number, so that a typo in one
// never makes a number name another medium; the list holds only the kept
// ones, so a position and a list index differ past the first one left out.
class MediumPositions {
 public:
  // Each position is the list index plus one: a list without left-out media.
  MediumPositions() = default;
  MediumPositions(std::size_t built_in, std::span<const MediumTable> tables);

  std::int32_t PositionOf(std::int32_t index) const;
  // The list index at a position of the list, or nothing where a medium was left out.
  std::optional<std::int32_t> IndexAt(std::int32_t position) const;
  const LeftOutMedium* LeftOutAt(std::int32_t position) const;
  // The highest position: the list's last medium, or a medium left out after it.
  std::int32_t LastPosition(const MediumList& media) const;
  const std::vector<LeftOutMedium>& LeftOut() const { return left_out_; }

 private:
  std::int32_t built_in_ = 0;
  std::vector<std::int32_t> kept_positions_;  // of the user's kept media, in list order
  std::vector<LeftOutMedium> left_out_;       // in position order
};

}  // namespace raylith

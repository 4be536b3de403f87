#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "raylith/media_file/medium_positions.h"
#include "raylith/physics/medium_list.h"

namespace raylith {

// A medium argument that names no medium, or more than one: one line for
// each thing to tell the user (a left-out medium's problems follow its line).
class MediumNotChosen : public std::runtime_error {
 public:
  explicit MediumNotChosen(std::vector<std::string> lines)
      : std::runtime_error(lines.empty() ? std::string() : lines.front()), lines_(std::move(lines)) {}
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

// The positions of the list as the messages name them: "1 to 19", or up to
// the last of the user's media.
std::string MediumRange(const MediumList& media, const MediumPositions& positions = {});

// The list text of the medium at a list index.
std::string_view ListText(const MediumList& media, std::int32_t index);

// The list indexes a medium argument names, by the rules every program that
// takes one by text follows (raylith-calc's MEDIUM, the Python module): its
// position from 1, a whole list text (case ignored), else a
// case-insensitive part of exactly one list text, or "all" for every medium
// in list order. Throws MediumNotChosen naming the problem, and for an
// ambiguous part the media it matches; for the position of a medium the
// media file left out, the medium and each of its problems.
std::vector<std::int32_t> MediaNamedBy(const MediumList& media, std::string_view argument,
                                       const MediumPositions& positions = {});

}  // namespace raylith

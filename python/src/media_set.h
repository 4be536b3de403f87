#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "raylith/media_file/medium_positions.h"
#include "raylith/physics/active_medium.h"
#include "raylith/physics/medium_list.h"

namespace raylith::python {

// The media a call chooses from: the built-in ones, then the user's, with
// the positions that name them and the problems of the file they came from.
struct MediaSet {
  MediumList list;
  MediumPositions positions;
  std::vector<std::string> problems;  // one line each, as the media file reader writes them
  bool file_named = false;            // the user named the file: its problems are an error, not a warning
};

// From the file the user named, or else from the default media file (no
// file there is no media and no problem).
MediaSet ReadMediaSet(const std::optional<std::string>& named_file);

// One medium of a set: what raylith.Medium shows, and the list it computes
// from, so that a medium chosen once needs no file read again.
struct MediumEntry {
  MediumList list;
  std::int32_t index = 0;  // in the list
  std::int32_t position = 0;
  std::string name;
  std::string source;
  ActiveMediumValues values;
  double saturation_fluence = 0;
  double saturation_intensity = 0;
  std::array<std::string, 8> report_lines;
};

std::vector<MediumEntry> EntriesOf(const MediaSet& media);

// The medium a position or name (raylith-calc's rules for MEDIUM) names;
// throws ArgumentError("medium", ...) for one that names none, or more
// than one.
MediumEntry ChooseMedium(const MediaSet& media, std::string_view text);

}  // namespace raylith::python

#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "raylith/media_file/medium_positions.h"
#include "raylith/physics/medium_list.h"

namespace raylith::cli {

// The media of one run and the numbers that name them.
struct RunMedia {
  MediumList list;
  MediumPositions positions;
};

// The list of media for one run: the built-in ones, then the user's. From the file named with --media-file when there
// is one, where any problem is a usage error (thrown with every problem line); otherwise from `default_file` (no file
// there, or an empty path, is no media), whose problems are written to `err` as warnings, one line each, and leave the
// run going with the valid media, each medium at its place in the file.
RunMedia ReadUserMedia(const std::optional<std::string>& named_file, const std::filesystem::path& default_file,
                       std::ostream& err);

}  // namespace raylith::cli

#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "raylith/numeric/number_format.h"

namespace raylith::cli {

// The exit codes.
inline constexpr int kExitRowFailed = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitCannotWrite = 3;
inline constexpr int kExitUnexpected = 4;

// The whole program after start-up: reads the command line (without the
// program name), completes the list with the user's media (from the file
// named with --media-file, or else from `default_media_file`; an empty path
// is no file), takes the decimal separator from `locale` for the text
// table and "." for csv and json, writes the rows to `out` as they are
// computed and any usage error or warning to `err`. Returns the exit code:
// 0, 1 when a row failed, 2 for a usage error, 3 as soon as `out` fails
// (the rest is not computed), 4 for anything unforeseen (one line on `err`,
// after `out` is flushed).
int RunCalc(const std::vector<std::string>& args, const LocaleSource& locale, std::ostream& out, std::ostream& err,
            const std::filesystem::path& default_media_file = {});

}  // namespace raylith::cli

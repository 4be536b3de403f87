#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace raylith::fuzz {

// One run of raylith-calc as the calc fuzzer stores it: a byte choosing the
// user's locale, the arguments, each ended by a NUL (an argument of a real
// command line can hold none), and, after a 0x1E byte where an argument
// would start, the contents of a media file. A file of bytes reads as this
// whatever they are, so the mutator and libFuzzer's own byte mutations
// both make valid inputs.
struct CalcInput {
  std::uint8_t locale = 0;
  std::vector<std::string> args;
  std::optional<std::string> media_file;
};

// An argument the harness replaces with the path of the media file it
// wrote, so that --media-file can name it.
inline constexpr const char* kMediaFileToken = "@media";

CalcInput ReadCalcInput(const std::uint8_t* data, std::size_t size);
std::string WriteCalcInput(const CalcInput& input);

}  // namespace raylith::fuzz

/*
 * Turns fuzzer bytes into a CalcInput and back again. Reading splits the arguments at NULs and
 * stops at a 0x1E found where an argument would start. For example, the bytes 03 'a' 00 'b' read
 * as locale 3 with the arguments "a" and "b".
 */
#include "calc_input.h"

namespace raylith::fuzz {

namespace {

constexpr char kEndOfArgument = '\0';
constexpr char kMediaFileFollows = '\x1e';

}  // namespace

CalcInput ReadCalcInput(const std::uint8_t* data, std::size_t size) {
  CalcInput input;
  // An empty input leaves locale 0, no arguments and no media file.
  if (size == 0) return input;
  input.locale = data[0];
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::size_t at = 0;
  while (at < bytes.size()) {
    // This byte is tested only at an argument's start, so a 0x1E inside an argument stays part of
    // it.
    if (bytes[at] == kMediaFileFollows) {
      input.media_file = bytes.substr(at + 1);
      break;
    }
    const std::size_t end = bytes.find(kEndOfArgument, at);
    // The last argument may lack its NUL: libFuzzer's own mutations cut
    // inputs anywhere.
    input.args.push_back(bytes.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return input;
}

std::string WriteCalcInput(const CalcInput& input) {
  std::string bytes(1, static_cast<char>(input.locale));
  for (const std::string& arg : input.args) {
    bytes += arg;
    bytes += kEndOfArgument;
  }
  // The media file is written last, because reading treats everything after the 0x1E as file
  // contents.
  if (input.media_file) {
    bytes += kMediaFileFollows;
    bytes += *input.media_file;
  }
  return bytes;
}

}  // namespace raylith::fuzz

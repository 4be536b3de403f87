#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace raylith::cli {

// A command line the program cannot run: reported on standard error, one
// line for each problem, exit code 2, before any output.
class UsageError : public std::runtime_error {
 public:
  explicit UsageError(const std::string& message) : std::runtime_error(message), lines_{message} {}
  // Several problems found at once, each reported on a line of its own.
  explicit UsageError(std::vector<std::string> lines)
      : std::runtime_error(lines.empty() ? std::string() : lines.front()), lines_(std::move(lines)) {}

  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

// The text with each control character written as the media file's
// problems write one (\u000A): a user's text that a message quotes keeps
// the message on its one line and cannot move the terminal's cursor.
inline std::string EscapedControls(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      escaped += "\\u00";
      escaped += kHex[byte >> 4];
      escaped += kHex[byte & 0xf];
    } else {
      escaped += c;
    }
  }
  return escaped;
}

// The user's text in double quotes, as usage messages name it.
inline std::string Quoted(std::string_view text) { return '"' + EscapedControls(text) + '"'; }

}  // namespace raylith::cli

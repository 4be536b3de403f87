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

// The user's text in double quotes, as usage messages name it. A control
// character of an argument is written as an escape: each problem stays one
// line on standard error, and an argument cannot move the terminal's cursor.
inline std::string Quoted(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted += '"';
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      quoted += "\\n";
    } else if (c == '\r') {
      quoted += "\\r";
    } else if (c == '\t') {
      quoted += "\\t";
    } else if (byte < 0x20 || byte == 0x7f) {
      quoted += "\\x";
      quoted += kHex[byte >> 4];
      quoted += kHex[byte & 0xf];
    } else {
      quoted += c;
    }
  }
  quoted += '"';
  return quoted;
}

}  // namespace raylith::cli

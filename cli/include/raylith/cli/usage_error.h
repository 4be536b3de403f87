#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace raylith::cli {

// A command line the program cannot run: reported in one line on standard
// error, exit code 2, before any output.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The user's text in double quotes, as usage messages name it.
inline std::string Quoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted += '"';
  quoted += text;
  quoted += '"';
  return quoted;
}

}  // namespace raylith::cli

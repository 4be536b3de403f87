#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "raylith/numeric/quoted.h"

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

}  // namespace raylith::cli

#pragma once

#include <stdexcept>
#include <string>

namespace raylith::cli {

// A command line the program cannot run: reported in one line on standard
// error, exit code 2, before any output.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace raylith::cli

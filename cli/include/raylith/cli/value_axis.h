#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace raylith::cli {

// The texts one value option types into its box: a single text as given, or
// a sweep START:STOP:COUNT of COUNT points from START to STOP inclusive,
// evenly spaced or (logarithmic) geometrically spaced. A point is typed as
// the text FormatGeneral gives for it, so that each row can be reproduced by
// typing that text into the window. Points are made when asked for: a sweep
// of any length takes no memory of its own.
class ValueAxis {
 public:
  // Reads the option's text with the current number format. Throws
  // UsageError for a text that is not a number and for a bad sweep.
  static ValueAxis Read(std::string_view option, std::string_view text, bool logarithmic);

  std::uint64_t Count() const { return count_; }
  std::string TextAt(std::uint64_t index) const;

 private:
  std::string single_;  // the text of a value that is not a sweep
  double start_ = 0;
  double stop_ = 0;
  std::uint64_t count_ = 1;
  bool sweep_ = false;
  bool logarithmic_ = false;
};

}  // namespace raylith::cli

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "raylith/cli/command_line.h"
#include "raylith/cli/value_axis.h"

namespace raylith::cli {

// One value option read: the box or pulse value it sets, and its points.
struct Axis {
  ValueInput input;
  ValueAxis values;
};

// The value options in command-line order, read with the current number
// format. Throws UsageError.
std::vector<Axis> ReadAxes(const Invocation& invocation);

// Every combination of the axes' points, the last axis fastest. A new
// odometer stands at the first combination; with no axes there is one.
class Combinations {
 public:
  explicit Combinations(const std::vector<Axis>& axes) : axes_(axes), at_(axes.size(), 0) {}

  const std::vector<Axis>& Axes() const { return axes_; }
  std::string TextAt(std::size_t axis) const { return axes_[axis].values.TextAt(at_[axis]); }
  // To the next combination; false, and back at the first, after the last.
  bool Next();

 private:
  const std::vector<Axis>& axes_;
  std::vector<std::uint64_t> at_;
};

}  // namespace raylith::cli

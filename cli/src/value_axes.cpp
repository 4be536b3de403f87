#include "raylith/cli/value_axes.h"

namespace raylith::cli {

std::vector<Axis> ReadAxes(const Invocation& invocation) {
  std::vector<Axis> axes;
  for (const ValueOption& option : invocation.values)
    axes.push_back({option.input, ValueAxis::Read(OptionName(option.input), option.text, invocation.log_spacing)});
  return axes;
}

bool Combinations::Next() {
  for (std::size_t a = axes_.size(); a-- > 0;) {
    if (++at_[a] < axes_[a].values.Count()) return true;
    at_[a] = 0;
  }
  return false;
}

}  // namespace raylith::cli

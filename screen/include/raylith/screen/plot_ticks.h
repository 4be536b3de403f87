#pragma once

#include <cstdint>

namespace raylith {

// The ticks of a linear axis: every `step` from `first` to `last`, both
// multiples of the step, which is 1, 2 or 5 times a power of ten, so that
// every label is a round number and the axis ends on a tick.
struct LinearTicks {
  double first = 0;
  double last = 1;
  double step = 1;
};

// The fewest round ticks, at most `most_intervals` intervals, that cover
// [low, high]; steps below `least_step` (1 for a count) are not taken.
LinearTicks RoundTicks(double low, double high, std::int32_t most_intervals, double least_step = 0);

// The whole decades a logarithmic axis spans to cover [low, high], both
// above 0: 10^lowest ≤ low and high ≤ 10^highest, at least one decade.
struct DecadeSpan {
  std::int32_t lowest = 0;
  std::int32_t highest = 1;
};

DecadeSpan DecadesAround(double low, double high);

}  // namespace raylith

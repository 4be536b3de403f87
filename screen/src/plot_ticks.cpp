#include "raylith/screen/plot_ticks.h"

#include <cmath>

namespace raylith {

namespace {

// A quotient that should be whole comes out a rounding away from it
// (1e-9 / 5e-10): it counts as whole.
constexpr double kWholeSlack = 1e-9;

// 10^k exactly where binary64 holds it (|k| <= 22) and the nearest value
// below 1: the C library's pow need not give either (MinGW's does not).
double PowerOfTen(int k) {
  const int n = k < 0 ? -k : k;
  double power = 1;
  for (int i = 0; i < n && i < 22; ++i) power *= 10;
  if (n > 22) power *= std::pow(10.0, n - 22);
  return k >= 0 ? power : 1 / power;
}

}  // namespace

LinearTicks RoundTicks(double low, double high, std::int32_t most_intervals, double least_step) {
  if (!(high > low)) high = low + (low != 0 ? std::fabs(low) : 1.0);
  const double magnitude = PowerOfTen(static_cast<int>(std::floor(std::log10((high - low) / most_intervals))));
  constexpr double kMantissas[] = {1, 2, 5, 10};
  LinearTicks ticks;
  for (double mantissa : kMantissas) {
    const double step = std::fmax(mantissa * magnitude, least_step);
    const double first = std::floor(low / step + kWholeSlack);
    const double last = std::ceil(high / step - kWholeSlack);
    ticks = {first * step, last * step, step};
    if (last - first <= most_intervals) break;
  }
  return ticks;
}

DecadeSpan DecadesAround(double low, double high) {
  DecadeSpan span;
  span.lowest = static_cast<std::int32_t>(std::floor(std::log10(low) + kWholeSlack));
  span.highest = static_cast<std::int32_t>(std::ceil(std::log10(high) - kWholeSlack));
  if (span.highest <= span.lowest) span.highest = span.lowest + 1;
  return span;
}

}  // namespace raylith

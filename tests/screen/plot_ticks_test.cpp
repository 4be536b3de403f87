// Round ticks: worked by hand over a table of ranges that the plots meet,
// among them the ones that used to give labels such as 0.0437 or 2.63e+39.
#include "raylith/screen/plot_ticks.h"

#include <gtest/gtest.h>

namespace raylith {
namespace {

TEST(PlotTicks, LinearAxesEndOnRoundTicks) {
  struct Case {
    double low, high;
    std::int32_t most_intervals;
    double least_step;
    LinearTicks expected;
  };
  const Case cases[] = {
      {0, 2.1, 10, 0, {0, 2.5, 0.5}},
      {0, 1000, 10, 1, {0, 1000, 100}},
      {0, 3, 10, 1, {0, 3, 1}},  // passes: no half pass
      {0, 1, 10, 1, {0, 1, 1}},
      {0.0437, 2.63, 8, 0, {0, 3, 0.5}},
      {-0.3, 2.1, 10, 0, {-0.5, 2.5, 0.5}},
      {1e-9, 3.7e-9, 10, 0, {1e-9, 4e-9, 5e-10}},
      {0, 2.63e39, 8, 0, {0, 3e39, 5e38}},
      {0, 17, 10, 1, {0, 18, 2}},
      {0, 0.0125, 8, 0, {0, 0.014, 0.002}},
      {2, 2, 8, 0, {2, 4, 0.5}},  // no span: one of its own size
  };
  for (const Case& c : cases) {
    const LinearTicks t = RoundTicks(c.low, c.high, c.most_intervals, c.least_step);
    EXPECT_DOUBLE_EQ(t.first, c.expected.first) << c.low << ".." << c.high;
    EXPECT_DOUBLE_EQ(t.last, c.expected.last) << c.low << ".." << c.high;
    EXPECT_DOUBLE_EQ(t.step, c.expected.step) << c.low << ".." << c.high;
  }
}

TEST(PlotTicks, LogarithmicAxesSpanWholeDecades) {
  struct Case {
    double low, high;
    DecadeSpan expected;
  };
  const Case cases[] = {
      {1e-4, 1e2, {-4, 2}},  // exact decades stay, the lowest too
      {4.37e-5, 43.7, {-5, 2}}, {2.63e39, 2.63e39, {39, 40}}, {0.5, 0.5, {-1, 0}},
      {1, 1, {0, 1}},           {1e-300, 1e300, {-300, 300}},
  };
  for (const Case& c : cases) {
    const DecadeSpan span = DecadesAround(c.low, c.high);
    EXPECT_EQ(span.lowest, c.expected.lowest) << c.low;
    EXPECT_EQ(span.highest, c.expected.highest) << c.high;
  }
}

}  // namespace
}  // namespace raylith

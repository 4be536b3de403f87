#include "raylith/cli/value_axes.h"

#include <algorithm>
#include <cmath>

#include "raylith/cli/usage_error.h"
#include "raylith/numeric/errors.h"
#include "raylith/numeric/format.h"
#include "raylith/numeric/parse.h"

namespace raylith::cli {

namespace {

// Far more points than anyone waits for, and far from overflowing the
// arithmetic that spaces them.
constexpr std::uint64_t kMostPoints = 1'000'000'000'000ULL;

// A sweep end: a finite binary64 number, as the window would store it.
double SweepEnd(std::string_view option, std::string_view text, const NumberFormatSettings& format) {
  double value = 0;
  try {
    value = ParseDecimal(text, format).ToDouble();
  } catch (const Exception&) {
    throw UsageError(std::string(option) + ": " + Quoted(text) + " is not a number");
  }
  if (!std::isfinite(value))
    throw UsageError(std::string(option) + ": a sweep end must be finite, not " + Quoted(text));
  return value;
}

std::uint64_t PointCount(std::string_view option, std::string_view text) {
  const bool digits = !text.empty() && text.size() <= 13 &&
                      std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!digits) throw UsageError(std::string(option) + ": the point count " + Quoted(text) + " is not a whole number");
  const std::uint64_t count = std::stoull(std::string(text));
  if (count < 1) throw UsageError(std::string(option) + ": a sweep needs at least 1 point, not " + Quoted(text));
  if (count > kMostPoints) throw UsageError(std::string(option) + ": more than 10^12 points in one sweep");
  return count;
}

}  // namespace

ValueAxis ValueAxis::Read(std::string_view option, std::string_view text, bool logarithmic,
                          const NumberFormatSettings& format) {
  ValueAxis axis;
  axis.format_ = format;
  const std::size_t first_colon = text.find(':');
  if (first_colon == std::string_view::npos) {
    try {
      (void)ParseDecimal(text, format);
    } catch (const Exception&) {
      throw UsageError(std::string(option) + ": " + Quoted(text) + " is not a number");
    }
    axis.single_ = std::string(text);
    return axis;
  }
  const std::size_t second_colon = text.find(':', first_colon + 1);
  if (second_colon == std::string_view::npos || text.find(':', second_colon + 1) != std::string_view::npos)
    throw UsageError(std::string(option) + ": a sweep is START:STOP:COUNT, not " + Quoted(text));
  axis.sweep_ = true;
  axis.logarithmic_ = logarithmic;
  axis.start_ = SweepEnd(option, text.substr(0, first_colon), format);
  axis.stop_ = SweepEnd(option, text.substr(first_colon + 1, second_colon - first_colon - 1), format);
  axis.count_ = PointCount(option, text.substr(second_colon + 1));
  if (logarithmic && axis.count_ > 1 && !(axis.start_ / axis.stop_ > 0))
    throw UsageError(std::string(option) + ": with --log both ends of " + Quoted(text) +
                     " must be non-zero and of the same sign");
  return axis;
}

std::string ValueAxis::TextAt(std::uint64_t index) const {
  if (!sweep_) return single_;
  double point = start_;
  if (index + 1 == count_ && count_ > 1) {
    point = stop_;  // the end exactly, whatever the spacing rounds to
  } else if (index > 0) {
    const long double fraction = static_cast<long double>(index) / static_cast<long double>(count_ - 1);
    const long double start = start_;
    const long double stop = stop_;
    point = static_cast<double>(logarithmic_ ? start * std::pow(stop / start, fraction)
                                             : start + (stop - start) * fraction);
  }
  return FormatGeneral(point, format_);
}

std::vector<Axis> ReadAxes(const Invocation& invocation, const NumberFormatSettings& format) {
  std::vector<Axis> axes;
  for (const ValueOption& option : invocation.values)
    axes.push_back(
        {option.input, ValueAxis::Read(OptionName(option.input), option.text, invocation.log_spacing, format)});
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

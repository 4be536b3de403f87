#include "pulse_values.h"

#include <algorithm>
#include <string>

#include "raylith/cli/usage_error.h"
#include "raylith/cli/value_options.h"
#include "raylith/numeric/errors.h"
#include "raylith/numeric/parse.h"

namespace raylith::cli {

namespace {

[[noreturn]] void Refuse(ValueInput input, const std::string& text, const std::string& why) {
  throw UsageError(std::string(OptionName(input)) + ": " + Quoted(text) + " " + why);
}

// Every text here has been read once by ValueAxis::Read already, in extended
// precision, which holds numbers that a binary64 value cannot (1e400).
double Read(ValueInput input, const std::string& text, const NumberFormatSettings& format) {
  try {
    return ParseDecimal(text, format).ToDouble();
  } catch (const Exception&) {
    Refuse(input, text, "is too large for a binary64 number");
  }
}

// The window's amplifier refuses the same values for the same reasons.
void CheckPoint(ValueInput input, const std::string& text, const NumberFormatSettings& format) {
  if (auto why = PulseValueRefusal(*RuleOf(input).pulse, Read(input, text, format))) Refuse(input, text, *why);
}

// A shape value's sweep lies between its ends, and a choice's every word
// is looked at.
void CheckShapeAxis(const Axis& axis, ShapeInput shape, const NumberFormatSettings& format) {
  const auto check = [&](std::uint64_t i) {
    const std::string text = axis.values.TextAt(i);
    const std::optional<std::string> why =
        IsShapeWord(shape) ? ShapeWordRefusal(shape, text) : ShapeValueRefusal(shape, Read(axis.input, text, format));
    if (why) Refuse(axis.input, text, *why);
  };
  const std::uint64_t last = axis.values.Count() - 1;
  if (!IsShapeWord(shape)) {
    check(0);
    check(last);
    return;
  }
  for (std::uint64_t i = 0; i <= last; ++i) check(i);
}

// What the rows lack together, whichever of the choices' words they take:
// a width for any shaped pulse, a radius for a Gaussian beam.
void CheckShapeValuesGiven(const std::vector<Axis>& axes) {
  ShapeValues most;
  for (const Axis& axis : axes) {
    const std::optional<ShapeInput> shape = RuleOf(axis.input).shape;
    if (!shape) continue;
    if (!IsShapeWord(*shape)) {
      SetShapeValue(*shape, most, 1.0);  // given: its value does not matter here
      continue;
    }
    for (std::uint64_t i = 0; i < axis.values.Count(); ++i)
      if (axis.values.TextAt(i) != "flat") SetShapeWord(*shape, most, axis.values.TextAt(i));
  }
  if (const auto missing = MissingShapeValue(most)) {
    const auto named = std::ranges::find_if(ValueOptionRules(),
                                            [&](const ValueOptionRule& rule) { return rule.shape == missing->first; });
    throw UsageError(std::string(named->name) + " " + missing->second);
  }
}

void CheckAxis(const Axis& axis, const NumberFormatSettings& format) {
  const ValueOptionRule& rule = RuleOf(axis.input);
  if (rule.shape) {
    CheckShapeAxis(axis, *rule.shape, format);
    return;
  }
  if (!rule.pulse) return;  // a box of the window: the rod's actions read it
  const std::uint64_t last = axis.values.Count() - 1;
  // More points than there are whole numbers of passes cannot all be whole
  // unless they are all the same: the first ones show it.
  const std::uint64_t checked =
      rule.points_checked == PointsChecked::kEvery ? std::min<std::uint64_t>(last, kMostPasses) : 0;
  for (std::uint64_t i = 0; i <= checked; ++i) CheckPoint(axis.input, axis.values.TextAt(i), format);
  CheckPoint(axis.input, axis.values.TextAt(last), format);
}

}  // namespace

void CheckPulseAxes(const std::vector<Axis>& axes, const NumberFormatSettings& format) {
  for (const Axis& axis : axes) CheckAxis(axis, format);
  CheckShapeValuesGiven(axes);
}

ShapeValues ShapeAt(const Combinations& combination, const NumberFormatSettings& format) {
  ShapeValues values;
  const std::vector<Axis>& axes = combination.Axes();
  for (std::size_t a = 0; a < axes.size(); ++a) {
    const std::optional<ShapeInput> shape = RuleOf(axes[a].input).shape;
    if (!shape) continue;
    if (IsShapeWord(*shape))
      SetShapeWord(*shape, values, combination.TextAt(a));
    else
      SetShapeValue(*shape, values, Read(axes[a].input, combination.TextAt(a), format));
  }
  return values;
}

AmplifierPulse PulseAt(const Combinations& combination, const NumberFormatSettings& format) {
  AmplifierPulse pulse;
  const std::vector<Axis>& axes = combination.Axes();
  for (std::size_t a = 0; a < axes.size(); ++a)
    if (const std::optional<PulseInput> input = RuleOf(axes[a].input).pulse)
      SetPulseValue(*input, pulse, Read(axes[a].input, combination.TextAt(a), format));
  return pulse;
}

}  // namespace raylith::cli

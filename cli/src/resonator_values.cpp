#include "resonator_values.h"

#include <algorithm>
#include <string>

#include "raylith/cli/usage_error.h"
#include "raylith/cli/value_options.h"
#include "raylith/screen/resonator_inputs.h"

namespace raylith::cli {

namespace {

// The window's Q-switched laser reads its boxes with the same rules, and
// refuses the same values for the same reasons.
std::optional<double> Read(ValueInput input, const std::string& text, const NumberFormatSettings& format) {
  ResonatorReading reading = ReadResonatorText(*RuleOf(input).resonator, text, format);
  // The window names the value; the command line names its option.
  if (reading.refusal) throw UsageError(std::string(OptionName(input)) + ": " + Quoted(text) + " " + reading.why);
  return reading.value;
}

}  // namespace

void CheckResonatorAxes(const std::vector<Axis>& axes, const NumberFormatSettings& format) {
  for (const Axis& axis : axes) {
    if (!RuleOf(axis.input).resonator) continue;
    (void)Read(axis.input, axis.values.TextAt(0), format);
    (void)Read(axis.input, axis.values.TextAt(axis.values.Count() - 1), format);
  }
  if (std::none_of(axes.begin(), axes.end(), [](const Axis& a) { return a.input == ValueInput::kCavityLength; }))
    throw UsageError("qswitch needs " + std::string(OptionName(ValueInput::kCavityLength)) +
                     ": the optical length of the resonator in cm");
}

QSwitchResonator ResonatorAt(const Combinations& combination, const NumberFormatSettings& format) {
  QSwitchResonator resonator;
  const std::vector<Axis>& axes = combination.Axes();
  for (std::size_t a = 0; a < axes.size(); ++a)
    if (const std::optional<ResonatorInput> input = RuleOf(axes[a].input).resonator)
      SetResonatorValue(*input, resonator, Read(axes[a].input, combination.TextAt(a), format));
  return resonator;
}

}  // namespace raylith::cli

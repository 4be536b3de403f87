#include "raylith/cli/value_options.h"

#include <array>

#include "raylith/cli/pulse_values.h"

namespace raylith::cli {

namespace {

void SetInputEnergy(AmplifierPulse& pulse, double value) { pulse.input_energy = value; }
void SetPasses(AmplifierPulse& pulse, double value) { pulse.passes = static_cast<std::int32_t>(value); }
void SetTransmission(AmplifierPulse& pulse, double value) { pulse.transmission = value; }

constexpr ValueOptionRule Box(ValueInput input, const char* name, OptionCommands commands, OptionGroup group,
                              std::optional<std::string> RodEntries::*box) {
  return {input, name, commands, group, box, nullptr, nullptr, PointsChecked::kEnds};
}

// The pulse is the amplifier's only, and each of its values stands alone;
// one whose every point is checked is so because it counts something.
constexpr ValueOptionRule PulseValue(ValueInput input, const char* name, void (*set)(AmplifierPulse&, double),
                                     void (*check)(const std::string&, const NumberFormatSettings&),
                                     PointsChecked points_checked) {
  return {input,
          name,
          kAmplifyOnly,
          OptionGroup::kAlone,
          nullptr,
          set,
          check,
          points_checked,
          points_checked == PointsChecked::kEvery};
}

using enum ValueInput;
using enum OptionGroup;
using enum PointsChecked;

constexpr std::array kRules = {
    Box(kDiameter, "--diameter", kRodAndAmplify, kRodSize, &RodEntries::diameter),
    Box(kArea, "--area", kRodAndAmplify, kRodSize, &RodEntries::area),
    Box(kStoredEnergy, "--stored-energy", kRodAndAmplify, kRodEnergy, &RodEntries::stored_energy),
    Box(kGain, "--gain", kRodAndAmplify, kRodEnergy, &RodEntries::gain),
    Box(kLnGain, "--ln-gain", kRodAndAmplify, kRodEnergy, &RodEntries::ln_gain),
    // The pump, which needs the rod length, is not part of the amplifier.
    Box(kRodLength, "--rod-length", kRodOnly, kAlone, &RodEntries::rod_length),
    PulseValue(kInputEnergy, "--input-energy", SetInputEnergy, CheckInputEnergy, kEnds),
    PulseValue(kPasses, "--passes", SetPasses, CheckPasses, kEvery),
    PulseValue(kTransmission, "--transmission", SetTransmission, CheckTransmission, kEnds),
};

// RuleOf finds a rule by its enumerator's value.
constexpr bool RulesFollowTheEnum() {
  for (std::size_t i = 0; i < kRules.size(); ++i)
    if (kRules[i].input != static_cast<ValueInput>(i)) return false;
  return kRules.size() == kValueInputCount;
}
static_assert(RulesFollowTheEnum(), "one rule per ValueInput, in its order");

}  // namespace

std::span<const ValueOptionRule> ValueOptionRules() { return kRules; }

const ValueOptionRule& RuleOf(ValueInput input) { return kRules[static_cast<std::size_t>(input)]; }

}  // namespace raylith::cli

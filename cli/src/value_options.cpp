/*
 * Builds the compile-time table of value-option rules, one per ValueInput, and the table of flag
 * options. The helpers fill each rule's fields by the kind of value: a rod entry, a pulse value, a
 * pulse or beam shape, or a resonator value. A static_assert keeps the table in enumerator order,
 * so RuleOf can index it directly. ValueOptionRules and FlagOptionRules give out read-only spans
 * of the two tables.
 */
#include "raylith/cli/value_options.h"

#include <array>

namespace raylith::cli {

namespace {

// A rod entry is stored through a member pointer into RodEntries, carries no pulse input, and has
// only its sweep ends checked; any fields not listed keep their defaults.
constexpr ValueOptionRule Box(ValueInput input, const char* name, CommandSet commands, OptionGroup group,
                              std::optional<std::string> RodEntries::*box) {
  return {input, name, commands, group, box, std::nullopt, PointsChecked::kEnds};
}

// The pulse is the amplifier's only, and each of its values stands alone;
// one whose every point is checked is so because it counts something.
constexpr ValueOptionRule PulseValue(ValueInput input, const char* name, PulseInput pulse,
                                     PointsChecked points_checked) {
  // The last field is true exactly when every point is checked, so --passes gets true and
  // --input-energy gets false.
  return {input,   name,  {Command::kAmplify}, OptionGroup::kAlone,
          nullptr, pulse, points_checked,      points_checked == PointsChecked::kEvery};
}

// The pulse's shape, the beam and the damage fluence: the amplifier's too;
// the choices are words.
constexpr ValueOptionRule ShapeValue(ValueInput input, const char* name, ShapeInput shape, bool words) {
  // Words turn on both every-point checking and the words field: --pulse-shape gets kEvery and
  // true, while --pulse-width gets kEnds and false.
  return {input,
          name,
          {Command::kAmplify},
          OptionGroup::kAlone,
          nullptr,
          std::nullopt,
          words ? PointsChecked::kEvery : PointsChecked::kEnds,
          false,
          shape,
          words};
}

// The Q-switched laser's resonator, whose values each stand alone.
constexpr ValueOptionRule ResonatorValue(ValueInput input, const char* name, ResonatorInput resonator) {
  return {input,
          name,
          {Command::kQSwitch},
          OptionGroup::kAlone,
          nullptr,
          std::nullopt,
          PointsChecked::kEnds,
          false,
          std::nullopt,
          false,
          resonator};
}

// These are the commands that accept the rod-size and rod-energy options, which is every command
// in this table but the pump's.
constexpr CommandSet kRodAndItsTools{Command::kRod, Command::kAmplify, Command::kQSwitch};

using enum ValueInput;
using enum OptionGroup;
using enum PointsChecked;

// The order must match ValueInput, because RuleOf uses the enumerator's value as an index. A new
// input needs its rule at the same position, or the static_assert below fails the build.
constexpr std::array kRules = {
    Box(kDiameter, "--diameter", kRodAndItsTools, kRodSize, &RodEntries::diameter),
    Box(kArea, "--area", kRodAndItsTools, kRodSize, &RodEntries::area),
    Box(kStoredEnergy, "--stored-energy", kRodAndItsTools, kRodEnergy, &RodEntries::stored_energy),
    Box(kGain, "--gain", kRodAndItsTools, kRodEnergy, &RodEntries::gain),
    Box(kLnGain, "--ln-gain", kRodAndItsTools, kRodEnergy, &RodEntries::ln_gain),
    // The pump, which needs the rod length, is not part of the amplifier.
    Box(kRodLength, "--rod-length", {Command::kRod}, kAlone, &RodEntries::rod_length),
    PulseValue(kInputEnergy, "--input-energy", PulseInput::kInputEnergy, kEnds),
    PulseValue(kPasses, "--passes", PulseInput::kPasses, kEvery),
    PulseValue(kTransmission, "--transmission", PulseInput::kTransmission, kEnds),
    ShapeValue(kPulseShape, "--pulse-shape", ShapeInput::kPulseShape, true),
    ShapeValue(kPulseWidth, "--pulse-width", ShapeInput::kPulseWidth, false),
    ShapeValue(kBeam, "--beam", ShapeInput::kBeam, true),
    ShapeValue(kBeamRadius, "--beam-radius", ShapeInput::kBeamRadius, false),
    ShapeValue(kDamageFluence, "--damage-fluence", ShapeInput::kDamageFluence, false),
    ShapeValue(kDamageWidth, "--damage-width", ShapeInput::kDamageWidth, false),
    ResonatorValue(kLoss, "--loss", ResonatorInput::kLoss),
    ResonatorValue(kReflectivity, "--reflectivity", ResonatorInput::kReflectivity),
    ResonatorValue(kCavityLength, "--cavity-length", ResonatorInput::kOpticalLength),
};

// RuleOf finds a rule by its enumerator's value.
constexpr bool RulesFollowTheEnum() {
  // Each position i must hold the rule whose input is enumerator i.
  for (std::size_t i = 0; i < kRules.size(); ++i)
    if (kRules[i].input != static_cast<ValueInput>(i)) return false;
  // The size check catches an enumeration that has grown past the end of the table.
  return kRules.size() == kValueInputCount;
}
static_assert(RulesFollowTheEnum(), "one rule per ValueInput, in its order");

// Each flag names the commands that accept it and the Invocation member it stands for.
constexpr std::array kFlags = {
    FlagOptionRule{"--log", kRodAndItsTools, &Invocation::log_spacing},
    FlagOptionRule{"--each-pass", {Command::kAmplify}, &Invocation::each_pass},
    FlagOptionRule{"--pulse", {Command::kAmplify, Command::kQSwitch}, &Invocation::pulse_rows},
};

}  // namespace

std::span<const ValueOptionRule> ValueOptionRules() { return kRules; }

std::span<const FlagOptionRule> FlagOptionRules() { return kFlags; }

// Indexing directly is sound only because the static_assert pins each rule to its enumerator's
// position.
const ValueOptionRule& RuleOf(ValueInput input) { return kRules[static_cast<std::size_t>(input)]; }

}  // namespace raylith::cli

#pragma once

#include <optional>
#include <span>
#include <string>

#include "raylith/cli/command_line.h"
#include "raylith/cli/rod_row.h"
#include "raylith/physics/pulse_amplification.h"
#include "raylith/screen/pulse_inputs.h"
#include "raylith/screen/resonator_inputs.h"
#include "raylith/screen/shape_inputs.h"

#include "raylith/numeric/number_format.h"

namespace raylith::cli {

// Options of one group other than kAlone cannot be given together: a row
// types one box of each pair.
enum class OptionGroup { kAlone, kRodSize, kRodEnergy };

// Which points of a pulse value's sweep are checked: they lie between its
// ends, so the ends cover a range, but whether they are whole needs each.
enum class PointsChecked { kEnds, kEvery };

// Everything the program does with one value option, in one row: the
// command line reads its name and commands, the rod row its box, the
// amplifier its pulse value and that value's limits.
struct ValueOptionRule {
  ValueInput input;
  const char* name;     // as the user types it: "--stored-energy"
  CommandSet commands;  // those it belongs to
  OptionGroup group;
  std::optional<std::string> RodEntries::*box;  // the box it is typed into; null for a pulse value
  // The pulse value it is, whose rules (limits, how it sets the pulse) are
  // the window's amplifier's; none for a box, whose text the rod's actions read.
  std::optional<PulseInput> pulse;
  PointsChecked points_checked;
  bool whole_number = false;  // digits only, in a single value and in a sweep's ends
  // The pulse's shape, the beam or the damage fluence it sets, whose rules
  // are the window's too; none for the others.
  std::optional<ShapeInput> shape = std::nullopt;
  // A choice of words rather than a number: a single word, or a list
  // "a,b" that the rows go through as a sweep goes through its points.
  bool words = false;
  // The resonator value it is, whose rules are the Q-switched laser
  // window's; none for the others.
  std::optional<ResonatorInput> resonator = std::nullopt;
};

// Every value option, in the order of ValueInput.
std::span<const ValueOptionRule> ValueOptionRules();

// An option without a value that switches a way of writing the rows on.
struct FlagOptionRule {
  const char* name;  // "--log"
  CommandSet commands;
  bool Invocation::*flag;
};

std::span<const FlagOptionRule> FlagOptionRules();

const ValueOptionRule& RuleOf(ValueInput input);

}  // namespace raylith::cli

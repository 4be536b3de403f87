/*
 * Holds the one table of commands, a row per Command enumerator in the enum's order, and looks
 * rows up in it. RowOf indexes the table by the enumerator's value, CommandNamed searches it by
 * name, and the text helpers join the names into lists for messages. A compile-time check keeps
 * the row order and the row count in step with the enum.
 */
#include "raylith/cli/command_table.h"

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "commands/command_run.h"

namespace raylith::cli {

namespace {

using enum Command;

// Rows must stand in the order of the Command enumerators, because RowOf uses an enumerator's
// value as the index; the static_assert below stops the build otherwise.
constexpr std::array kCommands = {
    CommandRow{kMedia, "media", false, std::nullopt, MediaHelp, RunMediaCommand},
    CommandRow{kReport, "report", true, std::nullopt, ReportHelp, RunReportCommand},
    CommandRow{kRod, "rod", true, std::nullopt, RodHelp, RunRodCommand},
    CommandRow{kAmplify, "amplify", true, RequiredOption{ValueInput::kInputEnergy, "the energy of the pulse in J"},
               AmplifyHelp, RunAmplifyCommand},
    CommandRow{kQSwitch, "qswitch", true,
               RequiredOption{ValueInput::kLoss, "the round-trip loss apart from the coupler, a fraction"}, QSwitchHelp,
               RunQSwitchCommand},
};

// RowOf finds a row by its enumerator's value.
constexpr bool RowsFollowTheEnum() {
  for (std::size_t i = 0; i < kCommands.size(); ++i)
    if (kCommands[i].command != static_cast<Command>(i)) return false;
  // The count check also catches an enumerator that has no row, which the loop alone would miss.
  return kCommands.size() == kCommandCount;
}
static_assert(RowsFollowTheEnum(), "one row per Command, in its order");

// The names of the commands `in` holds, in table order; every name when
// `in` is nothing.
std::vector<std::string_view> NamesIn(std::optional<CommandSet> in) {
  std::vector<std::string_view> names;
  for (const CommandRow& row : kCommands)
    if (!in || in->Has(row.command)) names.push_back(row.name);
  return names;
}

// "a, b and c"
std::string Joined(const std::vector<std::string_view>& names, std::string_view last_joint) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // For {"a", "b", "c"} and " or ": "a", then ", b", then " or c", giving "a, b or c". A single
    // name comes back alone and no names give an empty string.
    if (i > 0) text += i + 1 == names.size() ? last_joint : ", ";
    text += names[i];
  }
  return text;
}

}  // namespace

std::span<const CommandRow> CommandRows() { return kCommands; }

// No bounds check here; the static_assert on the table is what keeps every enumerator's index
// inside it.
const CommandRow& RowOf(Command command) { return kCommands[static_cast<std::size_t>(command)]; }

const CommandRow* CommandNamed(std::string_view name) {
  for (const CommandRow& row : kCommands)
    if (row.name == name) return &row;
  // Names must match exactly, case included. Any other name gives nullptr, which the caller must
  // check.
  return nullptr;
}

std::string CommandNamesText() { return Joined(NamesIn(std::nullopt), " or "); }

std::string CommandsText(CommandSet commands) {
  const std::vector<std::string_view> names = NamesIn(commands);
  // For a set holding rod and amplify this gives "the rod and amplify commands" in table order; a
  // set of one gives "the rod command".
  return "the " + Joined(names, " and ") + (names.size() > 1 ? " commands" : " command");
}

}  // namespace raylith::cli

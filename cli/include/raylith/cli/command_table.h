#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "raylith/cli/command_line.h"

namespace raylith::cli {

struct CommandRun;  // commands/command_run.h

// What a command's help says of it.
struct CommandHelpTexts {
  std::string usage;        // "raylith-calc rod MEDIUM [...]\n", its lines after the first indented
  std::string summary;      // its line in the program's list of commands
  std::string description;  // what its help says between its usage and the shared paragraphs
};

// A value option without which the command cannot run.
struct RequiredOption {
  ValueInput input;
  const char* what;  // the value it gives: "the energy of the pulse in J"
};

// Everything the program knows of one command: the command line reads its
// name and its MEDIUM, the help its texts, the run its function, and the
// fuzzer builds its command lines from the same. Which options it takes is
// the options' own tables' to say (value_options.h).
struct CommandRow {
  Command command;
  std::string_view name;
  bool takes_medium;
  std::optional<RequiredOption> required;
  CommandHelpTexts (*help)();
  // Writes the command's rows to the run's output; the exit code. Throws
  // UsageError.
  int (*run)(const CommandRun& run);
};

// Every command, in the order of Command.
std::span<const CommandRow> CommandRows();

const CommandRow& RowOf(Command command);

// The command of that name; nothing for a name no command has.
const CommandRow* CommandNamed(std::string_view name);

// "media, report, rod, amplify or qswitch"
std::string CommandNamesText();

// As an option's usage error names them: "the rod, amplify and qswitch commands".
std::string CommandsText(CommandSet commands);

}  // namespace raylith::cli

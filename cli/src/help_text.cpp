/*
 * Builds the program's help, each command's help and the version line. ProgramHelp and CommandHelp
 * join shared sections around the texts that each command's help function returns: the usage
 * lines, the command list, MEDIUM, the media file, the output formats and the rules for reading
 * values. CommandHelp adds the value-reading section only for commands named in a value option
 * rule, and the MEDIUM section only for rows that take a medium.
 */
#include "help_text.h"

#include <algorithm>
#include <cstddef>

#include "raylith/cli/command_table.h"
#include "raylith/cli/value_options.h"
#include "raylith/physics/medium_catalogue.h"

namespace raylith::cli {

namespace {

// The catalogue's size gives the last built-in position; the user's own media take the positions
// after it.
std::string MediumHelp() {
  // The built-in media's range: the help reads no media file.
  return "MEDIUM is a position in the window's list (1 to " + std::to_string(MediumCatalogue.size()) +
         " are the built-in media,\n"
         "your own follow), a whole list text, or else a part of exactly one (\"ruby\",\n"
         "\"lisaf\"); case does not matter. all is every medium in list order.\n";
}

constexpr const char* kMediaFileHelp =
    "Your own media follow the built-in ones. They are read from media.toml in\n"
    "$XDG_CONFIG_HOME/raylith (~/.config/raylith when it is unset; on Windows\n"
    "%LOCALAPPDATA%\\raylith), whose problems are warnings on standard error while\n"
    "the valid media are used; or from --media-file FILE instead, whose problems\n"
    "are usage errors. Each medium of the file has its position in file order,\n"
    "even one left out for a problem: media lists it without values.\n";

constexpr const char* kFormatHelp =
    "--format text  for people (the default): a command that yields one row writes\n"
    "               it as lines of name, value and unit; more rows make a table\n"
    "               whose columns fit their texts, units in the headings; numbers\n"
    "               with your locale's decimal separator\n"
    "--format csv   RFC 4180 with a header row, numbers with \".\"\n"
    "--format json  JSON Lines, one object a row: numbers as JSON numbers (the\n"
    "               window's digits, with \".\"), texts as strings, null for an\n"
    "               empty field\n";

// How every command reads the numbers of its options, whatever it writes.
constexpr const char* kValuesHelp =
    "A value is read with \".\" as its decimal separator, and also with your\n"
    "locale's own where that is not \".\", whatever the format; a value holding your\n"
    "locale's thousands separator is refused. Where \".\" groups thousands (de_DE),\n"
    "a value written like a grouped number (\"1.000\", \"12.345\") is refused too:\n"
    "write 1000 for one thousand, or 1,000 or 1.0 for one. A count (--passes, a\n"
    "sweep's COUNT) is digits only.\n";

// Each command's usage; the first line says "usage".
std::string Usage() {
  // Each usage text shown ends in a newline. The first is prefixed with "usage: " and each later
  // one with seven spaces, so they line up under it.
  std::string usage;
  for (const CommandRow& command : CommandRows())
    usage += (usage.empty() ? "usage: " : "       ") + command.help().usage;
  return usage +
         "       raylith-calc --help | --version | COMMAND --help\n"
         "Any command also takes --media-file FILE, before or after the command.\n";
}

// The program's list of commands, a line each.
std::string CommandList() {
  // Names are padded to eight characters so that the summaries line up; "qswitch", with seven
  // characters, gets one space. The padding count is unsigned, so every name must be at most
  // kNameWidth long.
  constexpr std::size_t kNameWidth = 8;
  std::string list;
  for (const CommandRow& command : CommandRows())
    list += "  " + std::string(command.name) + std::string(kNameWidth - command.name.size(), ' ') +
            command.help().summary + "\n";
  return list;
}

bool TakesValueOptions(Command command) {
  // The command gets the value-reading help when any one of the value option rules lists it.
  const auto belongs = [&](const ValueOptionRule& rule) { return rule.commands.Has(command); };
  return std::ranges::any_of(ValueOptionRules(), belongs);
}

}  // namespace

std::string ProgramHelp() {
  return std::string(
             "raylith-calc: the numbers of the Raylith window, digit for digit, on the\n"
             "command line.\n\n") +
         Usage() + "\ncommands:\n" + CommandList() + "\n" + MediumHelp() + "\n" + kMediaFileHelp + "\n" + kFormatHelp +
         "\nExit code 0; 1 when a row failed (its error is in the output); 2 for a usage\n"
         "error; 3 when the output cannot be written (a full disk), with the reason on\n"
         "standard error; 4 for an unexpected error, named on standard error after the\n"
         "rows computed before it are written.\n"
         "See raylith-calc COMMAND --help and the manual page raylith-calc(1).\n";
}

// The command's usage and description, then what its options and its
// MEDIUM are, then what every command shares.
std::string CommandHelp(Command command) {
  const CommandRow& row = RowOf(command);
  const CommandHelpTexts texts = row.help();
  // The descriptions shown end with a blank line, so each appended section starts on a fresh
  // paragraph.
  std::string help = "usage: " + texts.usage + "\n" + texts.description;
  // Only commands that read option values get the rules for reading numbers, and the media-file
  // and format sections follow for every command.
  if (TakesValueOptions(command)) help += std::string(kValuesHelp) + "\n";
  if (row.takes_medium) help += MediumHelp() + "\n";
  return help + kMediaFileHelp + "\n" + kFormatHelp;
}

std::string VersionLine() { return std::string("raylith-calc ") + RAYLITH_VERSION + "\n"; }

}  // namespace raylith::cli

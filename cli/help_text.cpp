/*
 * Builds the help and version texts from fixed pieces. The shared usage block, the MEDIUM
 * paragraph and the format paragraph are joined into the program's help, and CommandHelp reuses
 * the last two under each command's own usage. The medium range and the number of media are taken
 * from MediumRange() and the catalogue each time a text is built.
 */
#include "cli/help_text.h"

#include "cli/medium_choice.h"
#include "raylith/physics/medium_catalogue.h"

namespace raylith::cli {

namespace {

// The continuation lines are padded with spaces so that they sit under the first usage line's
// arguments.
constexpr const char* kUsage =
    "usage: raylith-calc media [--format text|csv|json]\n"
    "       raylith-calc report MEDIUM [--format text|csv|json]\n"
    "       raylith-calc rod MEDIUM [--diameter D | --area A] [--stored-energy E | --gain G | --ln-gain L]\n"
    "                               [--rod-length L] [--log] [--format text|csv|json]\n"
    "       raylith-calc --help | --version | COMMAND --help\n";

// A function and not a constant because MediumRange() is computed when called. It ends without a
// blank line, so callers add "\n" before kFormatHelp.
std::string MediumHelp() {
  return "MEDIUM is a position " + MediumRange() +
         " in the window's list, a part of one list text\n"
         "(\"ruby\", \"lisaf\"; case does not matter), or all: every medium in list order.\n";
}

// Appended word for word to the program help and to all three command helps, so one change here
// shows in all four.
constexpr const char* kFormatHelp =
    "--format text  an aligned table, numbers with your locale's decimal separator (default)\n"
    "--format csv   RFC 4180 with a header row, numbers with \".\"\n"
    "--format json  JSON Lines, one object a row, numbers with \".\"\n";

}  // namespace

// The std::string first operand makes the + chain concatenate strings rather than const char
// pointers. The media count is formatted in, so a catalogue of 20 entries reads "the 20 media".
std::string ProgramHelp() {
  return std::string("raylith-calc: the numbers of the Raylith window, digit for digit, on the command line.\n\n") +
         kUsage +
         "\ncommands:\n"
         "  media   the " +
         std::to_string(MediumCatalogue.size()) +
         " media with their constants\n"
         "  report  the eight lines the window lists for a medium\n"
         "  rod     the rod, stored energy, gain and absorbed pump the window shows\n\n" +
         MediumHelp() + "\n" + kFormatHelp +
         "\nExit code 0; 1 when a row failed (its error is in the output); 2 for a usage error;\n"
         "3 when the output cannot be written (a full disk), with the reason on standard error.\n"
         "See raylith-calc COMMAND --help and the manual page raylith-calc(1).\n";
}

std::string CommandHelp(Command command) {
  switch (command) {
    case Command::kMedia:
      return std::string(
                 "usage: raylith-calc media [--format text|csv|json]\n\n"
                 "One row per medium: its position, list text, sigma_las (cm^2), lambda_las (m),\n"
                 "tau_las (s), lambda_pump (m), pump_loss and level count.\n\n") +
             kFormatHelp;
    case Command::kReport:
      return std::string(
                 "usage: raylith-calc report MEDIUM [--format text|csv|json]\n\n"
                 "The eight lines the window's list shows for the medium.\n\n") +
             MediumHelp() + "\n" + kFormatHelp;
    // The rod help writes out its usage lines again instead of reusing kUsage, so a change to the
    // rod options has to be made in both texts.
    case Command::kRod:
      return std::string(
                 "usage: raylith-calc rod MEDIUM [--diameter D | --area A] [--stored-energy E | --gain G | --ln-gain "
                 "L]\n"
                 "                               [--rod-length L] [--log] [--format text|csv|json]\n\n"
                 "What the window shows when, just started with MEDIUM chosen, a user types the\n"
                 "diameter or the area and presses Return, then the stored energy or the gain\n"
                 "and presses Return; without either of the last, \"calculate\" is clicked. A box\n"
                 "without a value keeps its starting text (diameter 0.5, area 0.1963, stored\n"
                 "energy 1, gain 1, rod length 10). The rod length is in its box from the start.\n"
                 "The gain box reads what it shows: --gain needs it to show the full gain,\n"
                 "--ln-gain its logarithm (the window switches from a gain of e^82 up); otherwise\n"
                 "the row fails. Values are read with the output's decimal separator.\n\n"
                 "Any value may be a sweep START:STOP:COUNT: COUNT points from START to STOP,\n"
                 "ends included, evenly spaced, or geometrically with --log; each point is typed\n"
                 "as the window would write it. Several sweeps and all give every combination,\n"
                 "the medium varying slowest and the last option fastest.\n\n"
                 "A row whose computation fails shows the window's error message and the run\n"
                 "goes on; the exit code is then 1.\n\n") +
             MediumHelp() + "\n" + kFormatHelp;
  }
  // Reached only for a Command value outside the three cases, which yields an empty help text.
  return {};
}

// RAYLITH_VERSION is not defined in this file; it has to expand to something a std::string can be
// appended with, such as a string literal.
std::string VersionLine() { return std::string("raylith-calc ") + RAYLITH_VERSION + "\n"; }

}  // namespace raylith::cli

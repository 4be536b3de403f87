#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "calc_context.h"
#include "raylith/cli/command_line.h"
#include "raylith/cli/command_table.h"
#include "raylith/numeric/number_format.h"

namespace raylith::cli {

// What one run of a command is given: the command line as read, the list
// and the number format of the run, and the output.
struct CommandRun {
  const Invocation& invocation;
  const CalcContext& context;
  // The user's locale, which reads the options whatever format the rows are
  // written in.
  const NumberFormatSettings& user_format;
  std::ostream& out;
};

// The media the MEDIUM argument names; throws UsageError.
std::vector<std::int32_t> ChosenMedia(const CommandRun& run);

// Each command's own file: its help texts and its run.
CommandHelpTexts MediaHelp();
int RunMediaCommand(const CommandRun& run);
CommandHelpTexts ReportHelp();
int RunReportCommand(const CommandRun& run);
CommandHelpTexts RodHelp();
int RunRodCommand(const CommandRun& run);
CommandHelpTexts AmplifyHelp();
int RunAmplifyCommand(const CommandRun& run);
CommandHelpTexts QSwitchHelp();
int RunQSwitchCommand(const CommandRun& run);

}  // namespace raylith::cli

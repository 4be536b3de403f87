#include "raylith/cli/calc.h"

#include <cstdint>
#include <exception>
#include <string_view>

#include "calc_context.h"
#include "commands/command_run.h"
#include "help_text.h"
#include "raylith/cli/command_line.h"
#include "raylith/cli/command_table.h"
#include "raylith/cli/medium_choice.h"
#include "raylith/cli/usage_error.h"
#include "raylith/numeric/number_format.h"
#include "raylith/physics/medium_list.h"
#include "user_media.h"

namespace raylith::cli {

namespace {

// The exit code of a command line that parsed; throws UsageError.
int Run(const Invocation& invocation, const RunMedia& run_media, const LocaleSource& locale, std::ostream& out) {
  switch (invocation.kind) {
    case Invocation::Kind::kHelp: out << ProgramHelp(); return 0;
    case Invocation::Kind::kCommandHelp: out << CommandHelp(invocation.command); return 0;
    case Invocation::Kind::kVersion: out << VersionLine(); return 0;
    case Invocation::Kind::kRun: break;
  }
  // The output writes numbers for its readers: a text table for people, in
  // their locale; csv and json for programs, always with ".". The options
  // are read the same way whatever it writes.
  const NumberFormatSettings user_format = LoadNumberFormat(locale);
  const CalcContext context{run_media.list,
                            invocation.format == OutputFormat::kText ? user_format : kDecimalPointFormat,
                            run_media.positions};
  return RowOf(invocation.command).run({invocation, context, user_format, out});
}

// The last resort: whatever ended the run in a way no rule foresees still
// leaves the rows computed before it with the reader, and says what it was.
int ReportUnexpected(std::string_view what, std::ostream& out, std::ostream& err) {
  out.flush();
  err << "raylith-calc: unexpected error: " << what << '\n';
  return kExitUnexpected;
}

}  // namespace

std::vector<std::int32_t> ChosenMedia(const CommandRun& run) {
  const MediumList& media = run.context.media;
  return ChooseMedia(media, MediumNamed(run.invocation, media, run.context.positions), run.context.positions);
}

int RunCalc(const std::vector<std::string>& args, const LocaleSource& locale, std::ostream& out, std::ostream& err,
            const std::filesystem::path& default_media_file) {
  int code = 0;
  try {
    const Invocation invocation = ParseCommandLine(args);
    // The list is complete before anything reads it.
    const RunMedia media = invocation.kind == Invocation::Kind::kRun
                               ? ReadUserMedia(invocation.media_file, default_media_file, err)
                               : RunMedia();
    code = Run(invocation, media, locale, out);
  } catch (const UsageError& error) {
    for (const std::string& line : error.Lines()) err << "raylith-calc: " << line << '\n';
    return kExitUsage;
  } catch (const std::exception& error) {
    return ReportUnexpected(error.what(), out, err);
  } catch (...) {
    return ReportUnexpected("an exception of no known kind", out, err);
  }
  // Rows that never reached the reader are no success.
  out.flush();
  return out.fail() ? kExitCannotWrite : code;
}

}  // namespace raylith::cli

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/command_run.h"

#include "raylith/cli/calc.h"
#include "raylith/cli/medium_choice.h"
#include "raylith/cli/table_writer.h"
#include "raylith/numeric/errors.h"
#include "raylith/physics/active_medium.h"
#include "raylith/physics/parameter_report.h"
#include "raylith/screen/reported_message.h"

namespace raylith::cli {

namespace {

Field Text(std::string_view text) { return std::string(text); }

// csv and json only: the text format writes the window's lines. Each column
// holds the number of one line, in the unit that line writes.
constexpr std::array kReportColumns = {
    Column{"position", "no", "", QuantityForm::kWholeNumber},
    Column{"medium", "medium", "", QuantityForm::kText},
    Column{"sigma_las", "sigma_las", "cm^2", QuantityForm::kNumber},
    Column{"lambda_las", "lambda_las", "nm", QuantityForm::kNumber},
    Column{"tau_las_sec", "tau_las", "s", QuantityForm::kNumber},
    Column{"tau_las_mcs", "tau_las", "us", QuantityForm::kNumber},
    Column{"hv_las_J", "hv_las", "J", QuantityForm::kNumber},
    Column{"hv_las_eV", "hv_las", "eV", QuantityForm::kNumber},
    Column{"Es", "Es", "J/cm^2", QuantityForm::kNumber},
    Column{"Is", "Is", "W/cm^2", QuantityForm::kNumber},
};

// False when a medium's lines failed: its row carries the window's message
// and the run goes on.
bool WriteReport(std::ostream& out, OutputFormat format, const CalcContext& context,
                 const std::vector<std::int32_t>& media) {
  TableWriter writer(out, format, kReportColumns, ErrorField::kLast);
  if (format != OutputFormat::kText) writer.WriteHeader();
  bool all_succeeded = true;
  bool first = true;
  for (std::int32_t index : media) {
    // A user's medium can make a derived value overflow, as in the window's list.
    std::optional<std::array<std::string, 8>> lines;
    std::optional<std::string> error;
    try {
      const ActiveMediumValues medium = MediumValuesAt(context.media, index);
      lines = format == OutputFormat::kText ? MediumParameterLines(medium, context.number_format)
                                            : MediumParameterNumbers(medium, context.number_format);
    } catch (const Exception& failure) {
      error = ReportedMessage(failure.Message());
      all_succeeded = false;
    }
    if (format == OutputFormat::kText) {
      // The list's lines under the medium's name, a block per medium; the
      // message in place of the lines.
      if (!first) out << '\n';
      out << context.positions.PositionOf(index) << "  " << ListText(context.media, index) << '\n';
      if (lines)
        for (const std::string& line : *lines) out << "  " << line << '\n';
      else
        out << "  " << *error << '\n';
    } else {
      std::array<Field, kReportColumns.size()> fields;
      fields[0] = std::to_string(context.positions.PositionOf(index));
      fields[1] = Text(ListText(context.media, index));
      if (lines)
        for (std::size_t i = 0; i < lines->size(); ++i) fields[i + 2] = (*lines)[i];
      writer.WriteRow(fields, error);
    }
    first = false;
  }
  return all_succeeded;
}

}  // namespace

CommandHelpTexts ReportHelp() {
  return {
      "raylith-calc report MEDIUM [--format text|csv|json]\n",
      "the eight lines the window lists for a medium",
      "The eight lines the window's list shows for the medium. A medium whose lines\n"
      "cannot be computed (a value derived from your own medium's constants\n"
      "overflows) shows the window's error message in their place (csv and json:\n"
      "in the error field) and the run goes on; the exit code is then 1.\n\n"
      "The text format writes the window's lines. csv and json write each line's\n"
      "number alone: sigma_las (cm^2), lambda_las (nm), tau_las_sec (s), tau_las_mcs\n"
      "(microseconds), hv_las_J (J), hv_las_eV (eV), Es (J/cm^2), Is (W/cm^2).\n\n",
  };
}

int RunReportCommand(const CommandRun& run) {
  return WriteReport(run.out, run.invocation.format, run.context, ChosenMedia(run)) ? 0 : kExitRowFailed;
}

}  // namespace raylith::cli

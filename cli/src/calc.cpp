#include "raylith/cli/calc.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <limits>
#include <optional>
#include <string_view>

#include "raylith/cli/amplify_rows.h"
#include "raylith/cli/calc_context.h"
#include "raylith/cli/command_line.h"
#include "raylith/cli/help_text.h"
#include "raylith/cli/medium_choice.h"
#include "raylith/cli/pulse_values.h"
#include "raylith/cli/rod_row.h"
#include "raylith/cli/rod_row_loop.h"
#include "raylith/cli/table_writer.h"
#include "raylith/cli/usage_error.h"
#include "raylith/cli/user_media.h"
#include "raylith/cli/value_axes.h"
#include "raylith/numeric/errors.h"
#include "raylith/numeric/format.h"
#include "raylith/physics/active_medium.h"
#include "raylith/physics/medium_list.h"
#include "raylith/physics/parameter_report.h"
#include "raylith/screen/reported_message.h"

namespace raylith::cli {

namespace {

Field Text(std::string_view text) { return std::string(text); }

// ---- media

constexpr std::array kMediaColumns = {
    Column{"position", "no", 2, true},
    Column{"medium", "medium", kMediumWidth},
    Column{"sigma_las", "sigma_las cm^2", 14},
    Column{"lambda_las", "lambda_las m", 12},
    Column{"tau_las", "tau_las s", 9},
    Column{"lambda_pump", "lambda_pump m", 13},
    Column{"pump_loss", "pump_loss", 9},
    Column{"level_count", "levels", 6},
    Column{"source", "source", 0},
};

// The note a medium left out of the media file has in place of its source.
constexpr std::string_view kLeftOutNote = "left out: the media file has problems with it";

void WriteMedia(std::ostream& out, OutputFormat format, const CalcContext& context) {
  const std::span<const LaserMedium> list = context.media.Entries();
  const NumberFormatSettings& f = context.number_format;
  const std::vector<LeftOutMedium>& left_out = context.positions.LeftOut();
  // Where the values come from is the user's to say: the column is there
  // only when the file holds media of the user's.
  const bool with_source = list.size() > MediumCatalogue.size() || !left_out.empty();
  std::array columns = kMediaColumns;
  FitToTheList(context.media, columns, context.positions);
  const std::span<const Column> shown(columns.data(), columns.size() - (with_source ? 0 : 1));
  TableWriter writer(out, format, shown, ErrorField::kNone);
  writer.WriteHeader();
  // A medium left out keeps its row, with its number and name, so that the
  // numbers read down the table without a gap.
  auto next_left_out = left_out.begin();
  const auto write_left_out_before = [&](std::int32_t position) {
    for (; next_left_out != left_out.end() && next_left_out->position < position; ++next_left_out) {
      std::array<Field, kMediaColumns.size()> fields;
      fields.front() = std::to_string(next_left_out->position);
      if (!next_left_out->name.empty()) fields[1] = next_left_out->name;
      fields.back() = Text(kLeftOutNote);
      writer.WriteRow(fields, std::nullopt);
    }
  };
  for (std::size_t i = 0; i < list.size(); ++i) {
    const LaserMedium& m = list[i];
    const std::string_view source = context.media.Source(i);
    const std::int32_t position = context.positions.PositionOf(static_cast<std::int32_t>(i));
    write_left_out_before(position);
    const std::array<Field, kMediaColumns.size()> fields = {
        std::to_string(position),
        Text(m.list_text),
        FormatGeneral(m.sigma_las, f),
        FormatGeneral(m.lambda_las, f),
        FormatGeneral(m.tau_las, f),
        FormatGeneral(m.lambda_pump, f),
        FormatGeneral(m.pump_loss, f),
        std::to_string(m.level_count),
        source.empty() ? std::nullopt : Field(Text(source)),
    };
    writer.WriteRow(std::span<const Field>(fields.data(), shown.size()), std::nullopt);
  }
  write_left_out_before(std::numeric_limits<std::int32_t>::max());
}

// ---- report

constexpr std::array kReportColumns = {
    Column{"position", "no", 2, true},
    Column{"medium", "medium", kMediumWidth},
    Column{"sigma_las", "", 0},
    Column{"lambda_las", "", 0},
    Column{"tau_las_sec", "", 0},
    Column{"tau_las_mcs", "", 0},
    Column{"hv_las_J", "", 0},
    Column{"hv_las_eV", "", 0},
    Column{"Es", "", 0},
    Column{"Is", "", 0},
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
      lines = MediumParameterLines(MediumValuesAt(context.media, index), context.number_format);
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

// ---- rod

constexpr std::array kRodColumns = {
    Column{"position", "no", 2, true},
    Column{"medium", "medium", kMediumWidth},
    Column{"diameter", "diameter cm", kNumberWidth},
    Column{"area", "area cm^2", kNumberWidth},
    Column{"stored_energy", "stored energy J", kNumberWidth},
    Column{"gain_caption", "gain shown as", 13},
    Column{"gain", "gain", kNumberWidth},
    Column{"absorbed_pump_energy", "pump energy", 11},
    Column{"absorbed_pump_power", "pump power", 11},
    Column{"rod_length", "rod length cm", kNumberWidth},
};

// The fields by their columns' keys.
constexpr std::size_t kRodPosition = ColumnIndex(kRodColumns, "position");
constexpr std::size_t kRodMedium = ColumnIndex(kRodColumns, "medium");
constexpr std::size_t kRodDiameter = ColumnIndex(kRodColumns, "diameter");
constexpr std::size_t kRodArea = ColumnIndex(kRodColumns, "area");
constexpr std::size_t kRodStoredEnergy = ColumnIndex(kRodColumns, "stored_energy");
constexpr std::size_t kRodGainCaption = ColumnIndex(kRodColumns, "gain_caption");
constexpr std::size_t kRodGain = ColumnIndex(kRodColumns, "gain");
constexpr std::size_t kRodPumpEnergy = ColumnIndex(kRodColumns, "absorbed_pump_energy");
constexpr std::size_t kRodPumpPower = ColumnIndex(kRodColumns, "absorbed_pump_power");
constexpr std::size_t kRodLength = ColumnIndex(kRodColumns, "rod_length");
static_assert(kRodPosition < kFieldsKeptOnError && kRodMedium < kFieldsKeptOnError, "an error row keeps the medium");

// Every combination of the media and the axes' points, a row each.
bool WriteRods(std::ostream& out, OutputFormat format, const CalcContext& context,
               const std::vector<std::int32_t>& media, const std::vector<Axis>& axes) {
  std::array columns = kRodColumns;
  FitToTheList(context.media, columns, context.positions);
  TableWriter writer(out, format, columns, ErrorField::kLast);
  writer.WriteHeader();
  std::array<Field, kRodColumns.size()> fields;
  return WriteRodRowLoop(writer, context, media, axes, [&](std::int32_t index, const Combinations&, RodRow& row) {
    RodScreen& s = row.screen;
    fields.fill(std::nullopt);  // a column added without a field here stays empty, not last row's
    fields[kRodPosition] = std::to_string(context.positions.PositionOf(index));
    fields[kRodMedium] = Text(ListText(context.media, index));
    fields[kRodDiameter] = std::move(s.diameter);
    fields[kRodArea] = std::move(s.area);
    fields[kRodStoredEnergy] = std::move(s.stored_energy);
    fields[kRodGainCaption] = std::move(s.gain_caption);
    fields[kRodGain] = std::move(s.gain);
    fields[kRodPumpEnergy] = std::move(s.pump_energy);
    fields[kRodPumpPower] = std::move(s.pump_power);
    // As the window shows the row: loading the medium, the first step of
    // every action, shows or hides it; should that step fail (a user's
    // medium whose photon energy overflows), the row stays hidden.
    fields[kRodLength] = s.rod_length_shown ? Field(std::move(s.rod_length)) : std::nullopt;
    writer.WriteRow(fields, row.error, kFieldsKeptOnError);
    return !row.error;
  });
}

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
  const NumberFormatSettings& f = context.number_format;
  const MediumList& media = context.media;
  const auto chosen_media = [&] {
    return ChooseMedia(media, MediumNamed(invocation, media, context.positions), context.positions);
  };

  switch (invocation.command) {
    case Command::kMedia: WriteMedia(out, invocation.format, context); return 0;
    case Command::kReport: return WriteReport(out, invocation.format, context, chosen_media()) ? 0 : kExitRowFailed;
    case Command::kRod: {
      const std::vector<std::int32_t> chosen = chosen_media();
      const std::vector<Axis> axes = ReadAxes(invocation, user_format, f);
      return WriteRods(out, invocation.format, context, chosen, axes) ? 0 : kExitRowFailed;
    }
    case Command::kAmplify: {
      const std::vector<std::int32_t> chosen = chosen_media();
      const std::vector<Axis> axes = ReadAxes(invocation, user_format, f);
      CheckPulseAxes(axes, f);
      return WriteAmplifierRows(out, invocation.format, context, chosen, axes, invocation.each_pass) ? 0
                                                                                                     : kExitRowFailed;
    }
  }
  return 0;
}

// The last resort: whatever ended the run in a way no rule foresees still
// leaves the rows computed before it with the reader, and says what it was.
int ReportUnexpected(std::string_view what, std::ostream& out, std::ostream& err) {
  out.flush();
  err << "raylith-calc: unexpected error: " << what << '\n';
  return kExitUnexpected;
}

}  // namespace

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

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
#include "raylith/screen/media_quantities.h"
#include "raylith/screen/reported_message.h"
#include "raylith/screen/rod_quantities.h"

namespace raylith::cli {

namespace {

Field Text(std::string_view text) { return std::string(text); }

// ---- media

constexpr auto kMediaTable = MediumQuantities();
constexpr auto kMediaColumns = QuantitiesOf(kMediaTable);
constexpr std::size_t kMediaPosition = IndexOfKey(kMediaColumns, "position");
constexpr std::size_t kMediaMedium = IndexOfKey(kMediaColumns, "medium");
constexpr std::size_t kMediaSource = IndexOfKey(kMediaColumns, "source");
static_assert(kMediaSource + 1 == kMediaColumns.size(), "the source, shown only with the user's media, comes last");

// A constant's text: the window's digits, or a count.
Field ConstantText(const MediumQuantity& q, const LaserMedium& m, const NumberFormatSettings& f) {
  const std::optional<double> value = q.constant(m);
  if (!value) return std::nullopt;
  if (q.quantity.form == QuantityForm::kWholeNumber) return std::to_string(static_cast<std::int64_t>(*value));
  return FormatGeneral(*value, f);
}

// The note a medium left out of the media file has in place of its source.
constexpr std::string_view kLeftOutNote = "left out: the media file has problems with it";

void WriteMedia(std::ostream& out, OutputFormat format, const CalcContext& context) {
  const std::span<const LaserMedium> list = context.media.Entries();
  const NumberFormatSettings& f = context.number_format;
  const std::vector<LeftOutMedium>& left_out = context.positions.LeftOut();
  // Where the values come from is the user's to say: the column is there
  // only when the file holds media of the user's.
  const bool with_source = list.size() > MediumCatalogue.size() || !left_out.empty();
  const std::span<const Column> shown(kMediaColumns.data(), kMediaColumns.size() - (with_source ? 0 : 1));
  TableWriter writer(out, format, shown, ErrorField::kNone);
  writer.WriteHeader();
  // A medium left out keeps its row, with its number and name, so that the
  // numbers read down the table without a gap.
  auto next_left_out = left_out.begin();
  const auto write_left_out_before = [&](std::int32_t position) {
    for (; next_left_out != left_out.end() && next_left_out->position < position; ++next_left_out) {
      std::array<Field, kMediaColumns.size()> fields;
      fields[kMediaPosition] = std::to_string(next_left_out->position);
      if (!next_left_out->name.empty()) fields[kMediaMedium] = next_left_out->name;
      fields[kMediaSource] = Text(kLeftOutNote);
      writer.WriteRow(fields, std::nullopt);
    }
  };
  for (std::size_t i = 0; i < list.size(); ++i) {
    const LaserMedium& m = list[i];
    const std::string_view source = context.media.Source(i);
    const std::int32_t position = context.positions.PositionOf(static_cast<std::int32_t>(i));
    write_left_out_before(position);
    std::array<Field, kMediaColumns.size()> fields;
    for (std::size_t c = 0; c < kMediaTable.size(); ++c)
      if (kMediaTable[c].constant) fields[c] = ConstantText(kMediaTable[c], m, f);
    fields[kMediaPosition] = std::to_string(position);
    fields[kMediaMedium] = Text(m.list_text);
    if (!source.empty()) fields[kMediaSource] = Text(source);
    writer.WriteRow(std::span<const Field>(fields.data(), shown.size()), std::nullopt);
  }
  write_left_out_before(std::numeric_limits<std::int32_t>::max());
  writer.Finish();
}

// ---- report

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

// ---- rod

constexpr auto kRodTable = RodQuantities();
constexpr auto kRodColumns = RodColumns();

// A pump caption's number: the brief digits before its unit.
std::string WithoutUnit(std::string caption, std::string_view unit) {
  if (caption.ends_with(unit) && caption.size() > unit.size() && caption[caption.size() - unit.size() - 1] == ' ')
    caption.resize(caption.size() - unit.size() - 1);
  return caption;
}

// The fields the row fills itself; the window's texts fill the rest.
constexpr std::size_t kRodPosition = IndexOfKey(kRodColumns, "position");
constexpr std::size_t kRodMedium = IndexOfKey(kRodColumns, "medium");
constexpr std::size_t kRodLength = IndexOfKey(kRodColumns, "rod_length");
static_assert(kRodPosition < kFieldsKeptOnError && kRodMedium < kFieldsKeptOnError, "an error row keeps the medium");

// Every combination of the media and the axes' points, a row each.
bool WriteRods(std::ostream& out, OutputFormat format, const CalcContext& context,
               const std::vector<std::int32_t>& media, const std::vector<Axis>& axes) {
  TableWriter writer(out, format, kRodColumns, ErrorField::kLast, OneRow::kList);
  writer.WriteHeader();
  std::array<Field, kRodColumns.size()> fields;
  const bool captions = format == OutputFormat::kText;
  const bool all_succeeded =
      WriteRodRowLoop(writer, context, media, axes, [&](std::int32_t index, const Combinations&, RodRow& row) {
        RodScreen& s = row.screen;
        fields.fill(std::nullopt);  // a column added without a field here stays empty, not last row's
        fields[kRodPosition] = std::to_string(context.positions.PositionOf(index));
        fields[kRodMedium] = Text(ListText(context.media, index));
        std::size_t column = 0;
        for (const RodQuantity& q : kRodTable) {
          if (!q.calc_column) continue;
          if (q.text) {
            std::string& text = s.*q.text;
            fields[column] =
                captions || !q.text_holds_unit ? std::move(text) : WithoutUnit(std::move(text), q.quantity.unit);
          }
          ++column;
        }
        // As the window shows the row: loading the medium, the first step of
        // every action, shows or hides it; should that step fail (a user's
        // medium whose photon energy overflows), the row stays hidden.
        if (!s.rod_length_shown) fields[kRodLength] = std::nullopt;
        writer.WriteRow(fields, row.error, kFieldsKeptOnError);
        return !row.error;
      });
  writer.Finish();
  return all_succeeded;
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

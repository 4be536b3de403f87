#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <algorithm>
#include <limits>
#include <span>
#include "commands/command_run.h"

#include "raylith/cli/table_writer.h"
#include "raylith/cli/usage_error.h"
#include "raylith/numeric/format.h"
#include "raylith/physics/medium_catalogue.h"
#include "raylith/screen/media_quantities.h"

namespace raylith::cli {

namespace {

Field Text(std::string_view text) { return std::string(text); }

constexpr auto kMediaTable = MediumQuantities();
constexpr auto kMediaColumns = QuantitiesOf(kMediaTable);
constexpr std::size_t kMediaPosition = IndexOfKey(kMediaColumns, "position");
constexpr std::size_t kMediaMedium = IndexOfKey(kMediaColumns, "medium");
constexpr std::size_t kMediaSource = IndexOfKey(kMediaColumns, "source");

// A constant's text: the window's digits, or a count; or where the
// constant in use comes from.
Field ConstantText(const MediumQuantity& q, const LaserMedium& m, const NumberFormatSettings& f) {
  if (q.origin_of) return Text(OriginOf(m.*q.origin_of));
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
  std::vector<Column> shown(kMediaColumns.begin(), kMediaColumns.end());
  if (!with_source) shown.erase(shown.begin() + kMediaSource);
  TableWriter writer(out, format, shown, ErrorField::kNone);
  writer.WriteHeader();
  const auto write_row = [&](std::array<Field, kMediaColumns.size()>& fields) {
    if (!with_source) std::move(fields.begin() + kMediaSource + 1, fields.end(), fields.begin() + kMediaSource);
    // The text table goes to a terminal: a control character of the user's
    // text would break its row or steer the terminal.
    if (with_source && format == OutputFormat::kText && fields[kMediaSource])
      fields[kMediaSource] = ShownText(*fields[kMediaSource]);
    writer.WriteRow(std::span<const Field>(fields.data(), shown.size()), std::nullopt);
  };
  // A medium left out keeps its row, with its number and name, so that the
  // numbers read down the table without a gap.
  auto next_left_out = left_out.begin();
  const auto write_left_out_before = [&](std::int32_t position) {
    for (; next_left_out != left_out.end() && next_left_out->position < position; ++next_left_out) {
      std::array<Field, kMediaColumns.size()> fields;
      fields[kMediaPosition] = std::to_string(next_left_out->position);
      if (!next_left_out->name.empty()) fields[kMediaMedium] = next_left_out->name;
      fields[kMediaSource] = Text(kLeftOutNote);
      write_row(fields);
    }
  };
  for (std::size_t i = 0; i < list.size(); ++i) {
    const LaserMedium& m = list[i];
    const std::string_view source = context.media.Source(i);
    const std::int32_t position = context.positions.PositionOf(static_cast<std::int32_t>(i));
    write_left_out_before(position);
    std::array<Field, kMediaColumns.size()> fields;
    for (std::size_t c = 0; c < kMediaTable.size(); ++c)
      if (kMediaTable[c].constant || kMediaTable[c].origin_of) fields[c] = ConstantText(kMediaTable[c], m, f);
    fields[kMediaPosition] = std::to_string(position);
    fields[kMediaMedium] = Text(m.list_text);
    if (!source.empty()) fields[kMediaSource] = Text(source);
    write_row(fields);
  }
  write_left_out_before(std::numeric_limits<std::int32_t>::max());
  writer.Finish();
}

}  // namespace

CommandHelpTexts MediaHelp() {
  return {
      "raylith-calc media [--format text|csv|json]\n",
      "the " + std::to_string(MediumCatalogue.size()) + " built-in media and your own, with their constants",
      "One row per medium: its position, list text, sigma_las (cm^2), lambda_las (m),\n"
      "tau_las (s), lambda_pump (m), pump_loss and level count; with media of your\n"
      "own, also where their values come from (source, its control characters\n"
      "escaped in text). Then sigma_abs (cm^2) and ion_density (cm^-3) as the\n"
      "amplifier and the pump use them, each beside sigma_abs_from or\n"
      "ion_density_from (\"from\" in text): own where the medium gives it, default\n"
      "where the default stands in (sigma_abs 0 for four levels and sigma_las for\n"
      "three; ion_density ruby's 2.25e19).\n\n",
  };
}

int RunMediaCommand(const CommandRun& run) {
  WriteMedia(run.out, run.invocation.format, run.context);
  return 0;
}

}  // namespace raylith::cli

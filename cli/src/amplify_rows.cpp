/*
 * Writes the amplifier command's table, one row per medium and per combination of swept values.
 * Each row rebuilds its fields from scratch. Its inputs come from the rod screen and the pulse
 * values; its result columns come either from one whole run or from one row per pass. A failed rod
 * or a thrown Exception becomes an error row. That row keeps only the leading fields, which
 * include position and medium. A text table is followed by the model's assumptions.
 */
#include "raylith/cli/amplify_rows.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "raylith/cli/medium_choice.h"
#include "raylith/cli/pulse_values.h"
#include "raylith/cli/rod_row.h"
#include "raylith/cli/rod_row_loop.h"
#include "raylith/cli/table_writer.h"
#include "raylith/numeric/errors.h"
#include "raylith/numeric/format.h"
#include "raylith/physics/pulse_amplification.h"
#include "raylith/screen/amplifier_quantities.h"
#include "raylith/screen/amplifier_row.h"
#include "raylith/screen/amplifier_screen.h"
#include "raylith/screen/reported_message.h"
#include "raylith/screen/tool_rod.h"

namespace raylith::cli {

namespace {

constexpr auto kAmplifierTable = AmplifierQuantities();
constexpr auto kAmplifierColumns = QuantitiesOf(kAmplifierTable);

// The fields a row fills itself; the results fill the rest.
constexpr std::size_t kPosition = AmplifierIndex("position");
constexpr std::size_t kMedium = AmplifierIndex("medium");
constexpr std::size_t kDiameter = AmplifierIndex("diameter");
constexpr std::size_t kArea = AmplifierIndex("area");
constexpr std::size_t kStoredEnergy = AmplifierIndex("stored_energy");
constexpr std::size_t kInputEnergy = AmplifierIndex("input_energy");
constexpr std::size_t kPasses = AmplifierIndex("passes");
constexpr std::size_t kTransmission = AmplifierIndex("transmission");
constexpr std::size_t kPass = AmplifierIndex("pass");
// An error row keeps only its first kFieldsKeptOnError fields, so the medium's position and name
// must fall among them for the reader to tell which row failed.
static_assert(kPosition < kFieldsKeptOnError && kMedium < kFieldsKeptOnError, "an error row keeps the medium");

using Fields = AmplifierTexts;

// Printed once after a text table, after the held rows have been written by Finish.
constexpr std::string_view kAssumptions =
    "Assumed: a flat-top beam filling the rod; a pulse short against the\n"
    "upper-level lifetime; passes separated in time; no amplified spontaneous\n"
    "emission; gamma = 1 + sigma_abs / sigma_las (2 for ruby, 1 for four-level\n"
    "media). lost is what the transmission takes out between passes:\n"
    "input + extracted - lost = output.\n";

// What a row shows of its rod and its pulse, whatever the amplifier makes
// of them.
void FillInputs(Fields& fields, const CalcContext& context, std::int32_t index, const RodScreen& screen,
                const AmplifierPulse& pulse) {
  const NumberFormatSettings& f = context.number_format;
  // Clearing first keeps a previous row's results and pass number out of this row. An error row,
  // or a whole-run row, then leaves those columns blank.
  fields.fill(std::nullopt);
  fields[kPosition] = std::to_string(context.positions.PositionOf(index));
  fields[kMedium] = std::string(ListText(context.media, index));
  // Copied: the rod is read back from the same texts.
  fields[kDiameter] = screen.diameter;
  fields[kArea] = screen.area;
  fields[kStoredEnergy] = screen.stored_energy;
  fields[kInputEnergy] = FormatGeneral(pulse.input_energy, f);
  fields[kPasses] = std::to_string(pulse.passes);
  fields[kTransmission] = FormatGeneral(pulse.transmission, f);
}

// Copies only the columns the table marks as results, so the inputs FillInputs wrote stay as they
// are.
void FillResults(Fields& fields, AmplifierTexts results) {
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (kAmplifierTable[i].result) fields[i] = std::move(results[i]);
}

}  // namespace

bool WriteAmplifierRows(std::ostream& out, OutputFormat format, const CalcContext& context,
                        const std::vector<std::int32_t>& media, const std::vector<Axis>& axes, bool each_pass) {
  // OneRow::kList: a single medium with no sweep is shown as a "heading value unit" list rather
  // than a one-line table.
  TableWriter writer(out, format, kAmplifierColumns, ErrorField::kLast, OneRow::kList);
  writer.WriteHeader();
  Fields fields;
  const NumberFormatSettings& f = context.number_format;
  const bool all_succeeded =
      WriteRodRowLoop(writer, context, media, axes, [&](std::int32_t index, const Combinations& values, RodRow& row) {
        // The pulse values come from the current combination, formatted in the run's number
        // format.
        const AmplifierPulse pulse = PulseAt(values, f);
        FillInputs(fields, context, index, row.screen, pulse);
        // The rod loop already failed for this row, so its inputs are shown with the error and no
        // amplification is tried.
        if (row.error) {
          writer.WriteRow(fields, row.error, kFieldsKeptOnError);
          return false;
        }
        try {
          const StoredRod rod = StoredRodOf(row.screen);
          if (each_pass) {
            // Passes are numbered from 1. The input fields stay the same on every pass row, while
            // the result columns and the pass number change.
            std::int32_t pass = 0;
            for (AmplifierTexts& t : PassTexts(AmplifyPassByPass(rod, pulse), f)) {
              FillResults(fields, std::move(t));
              fields[kPass] = std::to_string(++pass);
              writer.WriteRow(fields, std::nullopt);
            }
          } else {
            // Without each_pass the pass column stays null, which is blank in the text table and
            // null in json.
            FillResults(fields, WholeRunTexts(rod, pulse, f));
            writer.WriteRow(fields, std::nullopt);
          }
        } catch (const Exception& error) {
          writer.WriteRow(fields, ReportedMessage(error.Message()), kFieldsKeptOnError);
          return false;
        }
        return true;
      });
  // Finish must come before the assumptions, since the text table holds its rows until then.
  writer.Finish();
  // The model's assumptions stand beside the numbers they hold for, once;
  // programs reading csv or json have the help for that.
  if (format == OutputFormat::kText) out << '\n' << kAssumptions;
  return all_succeeded;
}

}  // namespace raylith::cli

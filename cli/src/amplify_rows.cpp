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
#include "raylith/screen/amplifier_row.h"
#include "raylith/screen/amplifier_screen.h"
#include "raylith/screen/reported_message.h"
#include "raylith/screen/tool_rod.h"

namespace raylith::cli {

namespace {

constexpr std::array kAmplifierColumns = {
    Column{"position", "no", "", true},
    Column{"medium", "medium"},
    Column{"diameter", "diameter", "cm", true},
    Column{"area", "area", "cm^2", true},
    Column{"stored_energy", "stored energy", "J", true},
    Column{"saturation_fluence", "Fsat", "J/cm^2", true},
    Column{"ln_small_signal_gain", "ln(small-signal gain)", "", true},
    Column{"input_energy", "input", "J", true},
    Column{"passes", "passes", "", true},
    Column{"transmission", "transmission", "", true},
    Column{"pass", "pass", "", true},
    Column{"output_energy", "output", "J", true},
    Column{"energy_gain", "energy gain", "", true},
    Column{"extracted_energy", "extracted", "J", true},
    Column{"extraction_efficiency", "efficiency", "", true},
    Column{"stored_energy_left", "stored left", "J", true},
    Column{"ln_gain_left", "ln(gain) left", "", true},
    Column{"input_fluence", "input fluence", "J/cm^2", true},
    Column{"output_fluence", "output fluence", "J/cm^2", true},
    Column{"lost_energy", "lost", "J", true},
    Column{"gamma", "gamma", "", true},
};

// The fields by their columns' keys.
constexpr std::size_t kPosition = ColumnIndex(kAmplifierColumns, "position");
constexpr std::size_t kMedium = ColumnIndex(kAmplifierColumns, "medium");
constexpr std::size_t kDiameter = ColumnIndex(kAmplifierColumns, "diameter");
constexpr std::size_t kArea = ColumnIndex(kAmplifierColumns, "area");
constexpr std::size_t kStoredEnergy = ColumnIndex(kAmplifierColumns, "stored_energy");
constexpr std::size_t kGamma = ColumnIndex(kAmplifierColumns, "gamma");
constexpr std::size_t kSaturationFluence = ColumnIndex(kAmplifierColumns, "saturation_fluence");
constexpr std::size_t kLnSmallSignalGain = ColumnIndex(kAmplifierColumns, "ln_small_signal_gain");
constexpr std::size_t kInputEnergy = ColumnIndex(kAmplifierColumns, "input_energy");
constexpr std::size_t kPasses = ColumnIndex(kAmplifierColumns, "passes");
constexpr std::size_t kTransmission = ColumnIndex(kAmplifierColumns, "transmission");
constexpr std::size_t kPass = ColumnIndex(kAmplifierColumns, "pass");
constexpr std::size_t kOutputEnergy = ColumnIndex(kAmplifierColumns, "output_energy");
constexpr std::size_t kEnergyGain = ColumnIndex(kAmplifierColumns, "energy_gain");
constexpr std::size_t kExtractedEnergy = ColumnIndex(kAmplifierColumns, "extracted_energy");
constexpr std::size_t kExtractionEfficiency = ColumnIndex(kAmplifierColumns, "extraction_efficiency");
constexpr std::size_t kStoredEnergyLeft = ColumnIndex(kAmplifierColumns, "stored_energy_left");
constexpr std::size_t kLnGainLeft = ColumnIndex(kAmplifierColumns, "ln_gain_left");
constexpr std::size_t kInputFluence = ColumnIndex(kAmplifierColumns, "input_fluence");
constexpr std::size_t kOutputFluence = ColumnIndex(kAmplifierColumns, "output_fluence");
constexpr std::size_t kLostEnergy = ColumnIndex(kAmplifierColumns, "lost_energy");
static_assert(kPosition < kFieldsKeptOnError && kMedium < kFieldsKeptOnError, "an error row keeps the medium");

using Fields = std::array<Field, kAmplifierColumns.size()>;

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

void FillResults(Fields& fields, AmplifierTexts t) {
  fields[kGamma] = std::move(t.gamma);
  fields[kSaturationFluence] = std::move(t.saturation_fluence);
  fields[kLnSmallSignalGain] = std::move(t.ln_small_signal_gain);
  fields[kInputEnergy] = std::move(t.input_energy);
  fields[kOutputEnergy] = std::move(t.output_energy);
  fields[kEnergyGain] = std::move(t.energy_gain);
  fields[kExtractedEnergy] = std::move(t.extracted_energy);
  fields[kExtractionEfficiency] = std::move(t.extraction_efficiency);
  fields[kStoredEnergyLeft] = std::move(t.stored_energy_left);
  fields[kLnGainLeft] = std::move(t.ln_gain_left);
  fields[kInputFluence] = std::move(t.input_fluence);
  fields[kOutputFluence] = std::move(t.output_fluence);
  fields[kLostEnergy] = std::move(t.lost_energy);
}

}  // namespace

bool WriteAmplifierRows(std::ostream& out, OutputFormat format, const CalcContext& context,
                        const std::vector<std::int32_t>& media, const std::vector<Axis>& axes, bool each_pass) {
  TableWriter writer(out, format, kAmplifierColumns, ErrorField::kLast, OneRow::kList);
  writer.WriteHeader();
  Fields fields;
  const NumberFormatSettings& f = context.number_format;
  const bool all_succeeded =
      WriteRodRowLoop(writer, context, media, axes, [&](std::int32_t index, const Combinations& values, RodRow& row) {
        const AmplifierPulse pulse = PulseAt(values, f);
        FillInputs(fields, context, index, row.screen, pulse);
        if (row.error) {
          writer.WriteRow(fields, row.error, kFieldsKeptOnError);
          return false;
        }
        try {
          const StoredRod rod = StoredRodOf(row.screen);
          if (each_pass) {
            std::int32_t pass = 0;
            for (AmplifierTexts& t : PassTexts(AmplifyPassByPass(rod, pulse), f)) {
              FillResults(fields, std::move(t));
              fields[kPass] = std::to_string(++pass);
              writer.WriteRow(fields, std::nullopt);
            }
          } else {
            FillResults(fields, WholeRunTexts(rod, pulse, f));
            writer.WriteRow(fields, std::nullopt);
          }
        } catch (const Exception& error) {
          writer.WriteRow(fields, ReportedMessage(error.Message()), kFieldsKeptOnError);
          return false;
        }
        return true;
      });
  writer.Finish();
  // The model's assumptions stand beside the numbers they hold for, once;
  // programs reading csv or json have the help for that.
  if (format == OutputFormat::kText) out << '\n' << kAssumptions;
  return all_succeeded;
}

}  // namespace raylith::cli

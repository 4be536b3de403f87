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

namespace raylith::cli {

namespace {

constexpr std::array kAmplifierColumns = {
    Column{"position", "no", 2, true},
    Column{"medium", "medium", kMediumWidth},
    Column{"diameter", "diameter cm", kNumberWidth},
    Column{"area", "area cm^2", kNumberWidth},
    Column{"stored_energy", "stored energy J", kNumberWidth},
    Column{"saturation_fluence", "Fsat J/cm^2", kNumberWidth},
    Column{"ln_small_signal_gain", "ln(small-signal gain)", kNumberWidth},
    Column{"input_energy", "input J", kNumberWidth},
    Column{"passes", "passes", 6},
    Column{"transmission", "transmission", kNumberWidth},
    Column{"pass", "pass", 4},
    Column{"output_energy", "output J", kNumberWidth},
    Column{"energy_gain", "energy gain", kNumberWidth},
    Column{"extracted_energy", "extracted J", kNumberWidth},
    Column{"extraction_efficiency", "efficiency", kNumberWidth},
    Column{"stored_energy_left", "stored left J", kNumberWidth},
    Column{"ln_gain_left", "ln(gain) left", kNumberWidth},
    Column{"input_fluence", "input J/cm^2", kNumberWidth},
    Column{"output_fluence", "output J/cm^2", kNumberWidth},
};

// The fields by their columns' keys.
constexpr std::size_t kPosition = ColumnIndex(kAmplifierColumns, "position");
constexpr std::size_t kMedium = ColumnIndex(kAmplifierColumns, "medium");
constexpr std::size_t kDiameter = ColumnIndex(kAmplifierColumns, "diameter");
constexpr std::size_t kArea = ColumnIndex(kAmplifierColumns, "area");
constexpr std::size_t kStoredEnergy = ColumnIndex(kAmplifierColumns, "stored_energy");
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
static_assert(kPosition < kFieldsKeptOnError && kMedium < kFieldsKeptOnError, "an error row keeps the medium");

using Fields = std::array<Field, kAmplifierColumns.size()>;

// What a row shows of its rod and its pulse, whatever the amplifier makes
// of them.
void FillInputs(Fields& fields, const CalcContext& context, std::int32_t index, RodScreen& screen,
                const AmplifierPulse& pulse) {
  const NumberFormatSettings& f = context.number_format;
  fields.fill(std::nullopt);
  fields[kPosition] = std::to_string(context.positions.PositionOf(index));
  fields[kMedium] = std::string(ListText(context.media, index));
  fields[kDiameter] = std::move(screen.diameter);
  fields[kArea] = std::move(screen.area);
  fields[kStoredEnergy] = std::move(screen.stored_energy);
  fields[kInputEnergy] = FormatGeneral(pulse.input_energy, f);
  fields[kPasses] = std::to_string(pulse.passes);
  fields[kTransmission] = FormatGeneral(pulse.transmission, f);
}

void FillResults(Fields& fields, AmplifierTexts t) {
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
}

}  // namespace

bool WriteAmplifierRows(std::ostream& out, OutputFormat format, const CalcContext& context,
                        const std::vector<std::int32_t>& media, const std::vector<Axis>& axes, bool each_pass) {
  std::array columns = kAmplifierColumns;
  FitToTheList(context.media, columns, context.positions);
  TableWriter writer(out, format, columns, ErrorField::kLast);
  writer.WriteHeader();
  Fields fields;
  const NumberFormatSettings& f = context.number_format;
  return WriteRodRowLoop(writer, context, media, axes,
                         [&](std::int32_t index, const Combinations& values, RodRow& row) {
                           const AmplifierPulse pulse = PulseAt(values, f);
                           FillInputs(fields, context, index, row.screen, pulse);
                           if (row.error) {
                             writer.WriteRow(fields, row.error, kFieldsKeptOnError);
                             return false;
                           }
                           try {
                             const AmplifierRod rod = AmplifierRodOf(row.screen.calculation);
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
}

}  // namespace raylith::cli

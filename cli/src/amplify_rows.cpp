#include "raylith/cli/amplify_rows.h"

#include <array>
#include <optional>
#include <string>

#include "raylith/cli/medium_choice.h"
#include "raylith/cli/pulse_values.h"
#include "raylith/cli/rod_row.h"
#include "raylith/cli/table_writer.h"
#include "raylith/numeric/errors.h"
#include "raylith/numeric/format.h"
#include "raylith/physics/active_medium.h"
#include "raylith/physics/gain_relations.h"
#include "raylith/physics/pulse_amplification.h"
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
constexpr std::size_t kFieldsKeptOnError = 2;  // the medium's position and name

enum FieldIndex : std::size_t {
  kPosition,
  kMedium,
  kDiameter,
  kArea,
  kStoredEnergy,
  kSaturationFluence,
  kLnSmallSignalGain,
  kInputEnergy,
  kPasses,
  kTransmission,
  kPass,
  kOutputEnergy,
  kEnergyGain,
  kExtractedEnergy,
  kExtractionEfficiency,
  kStoredEnergyLeft,
  kLnGainLeft,
  kInputFluence,
  kOutputFluence,
};

using Fields = std::array<Field, kAmplifierColumns.size()>;

Field Number(std::optional<double> value) {
  if (!value) return std::nullopt;
  return FormatGeneral(*value);
}

// What a row shows of its rod and its pulse, whatever the amplifier makes
// of them.
void FillInputs(Fields& fields, std::int32_t index, RodScreen& screen, const AmplifierPulse& pulse) {
  fields.fill(std::nullopt);
  fields[kPosition] = std::to_string(index + 1);
  fields[kMedium] = std::string(ListText(index));
  fields[kDiameter] = std::move(screen.diameter);
  fields[kArea] = std::move(screen.area);
  fields[kStoredEnergy] = std::move(screen.stored_energy);
  fields[kInputEnergy] = FormatGeneral(pulse.input_energy);
  fields[kPasses] = std::to_string(pulse.passes);
  fields[kTransmission] = FormatGeneral(pulse.transmission);
}

void FillResults(Fields& fields, const AmplificationResult& r) {
  fields[kSaturationFluence] = FormatGeneral(r.saturation_fluence);
  fields[kLnSmallSignalGain] = FormatGeneral(r.small_signal_gain_exponent);
  fields[kInputEnergy] = FormatGeneral(r.input_energy);
  fields[kOutputEnergy] = FormatGeneral(r.output_energy);
  fields[kEnergyGain] = Number(r.energy_gain);
  fields[kExtractedEnergy] = FormatGeneral(r.extracted_energy);
  fields[kExtractionEfficiency] = Number(r.extraction_efficiency);
  fields[kStoredEnergyLeft] = FormatGeneral(r.stored_energy_left);
  fields[kLnGainLeft] = FormatGeneral(r.gain_exponent_left);
  fields[kInputFluence] = FormatGeneral(r.input_fluence);
  fields[kOutputFluence] = FormatGeneral(r.output_fluence);
}

// What the row's actions leave: the medium they loaded, the area as read
// back from its text, the stored energy as read or as computed from the
// gain; g0 as ComputeGainExponent makes it from them.
AmplifierRod RodLeft() {
  const RodState& rod = RodValues;
  const double es = ComputeSaturationFluence();
  return {rod.rod_area, rod.stored_energy, es, ActiveMedium.level_count,
          GainExponentOf(rod.stored_energy, es, rod.rod_area)};
}

}  // namespace

bool WriteAmplifierRows(std::ostream& out, OutputFormat format, const std::vector<std::int32_t>& media,
                        const std::vector<Axis>& axes, bool each_pass) {
  std::array columns = kAmplifierColumns;
  FitToTheList(columns);
  TableWriter writer(out, format, columns, ErrorField::kLast);
  writer.WriteHeader();
  bool all_succeeded = true;
  Fields fields;
  for (std::int32_t index : media) {
    RodScreen starting = RodScreen::Starting(index);
    starting.lists_parameters = false;  // no row prints the list
    Combinations combination(axes);
    do {
      RodEntries entries;
      for (std::size_t a = 0; a < axes.size(); ++a) EnterValue(entries, axes[a].input, combination.TextAt(a));
      const AmplifierPulse pulse = PulseAt(combination);
      RodRow row = ComputeRodRow(starting, entries);
      FillInputs(fields, index, row.screen, pulse);
      if (row.error) {
        writer.WriteRow(fields, row.error, kFieldsKeptOnError);
        all_succeeded = false;
        if (out.fail()) return false;
        continue;
      }
      try {
        const AmplifierRod rod = RodLeft();
        if (each_pass) {
          std::int32_t pass = 0;
          for (const AmplificationResult& r : AmplifyPassByPass(rod, pulse)) {
            FillResults(fields, r);
            fields[kPass] = std::to_string(++pass);
            writer.WriteRow(fields, std::nullopt);
          }
        } else {
          FillResults(fields, AmplifyPulse(rod, pulse));
          writer.WriteRow(fields, std::nullopt);
        }
      } catch (const Exception& error) {
        writer.WriteRow(fields, ReportedMessage(error.Message()), kFieldsKeptOnError);
        all_succeeded = false;
      }
      if (out.fail()) return false;
    } while (combination.Next());
  }
  return all_succeeded;
}

}  // namespace raylith::cli

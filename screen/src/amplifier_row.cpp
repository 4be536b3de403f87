#include "raylith/screen/amplifier_row.h"

#include "raylith/numeric/format.h"

namespace raylith {

namespace {

std::optional<std::string> TextOf(std::optional<double> value, const NumberFormatSettings& format) {
  if (!value) return std::nullopt;
  return FormatGeneral(*value, format);
}

}  // namespace

AmplifierTexts AmplifierTextsOf(const AmplificationResult& r, const NumberFormatSettings& f) {
  return {
      .gamma = FormatGeneral(r.inversion_loss_per_emission, f),
      .saturation_fluence = FormatGeneral(r.saturation_fluence, f),
      .ln_small_signal_gain = FormatGeneral(r.small_signal_gain_exponent, f),
      .input_energy = FormatGeneral(r.input_energy, f),
      .output_energy = FormatGeneral(r.output_energy, f),
      .energy_gain = TextOf(r.energy_gain, f),
      .extracted_energy = FormatGeneral(r.extracted_energy, f),
      .extraction_efficiency = TextOf(r.extraction_efficiency, f),
      .stored_energy_left = FormatGeneral(r.stored_energy_left, f),
      .ln_gain_left = FormatGeneral(r.gain_exponent_left, f),
      .input_fluence = FormatGeneral(r.input_fluence, f),
      .output_fluence = FormatGeneral(r.output_fluence, f),
      .lost_energy = FormatGeneral(r.lost_energy, f),
  };
}

}  // namespace raylith

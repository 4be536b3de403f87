#pragma once

#include <optional>
#include <string>

#include "raylith/numeric/number_format.h"
#include "raylith/physics/pulse_amplification.h"

namespace raylith {

// The texts of one amplifier result, each written by FormatGeneral in the
// given number format; a value that does not exist (the energy gain of no
// input, the efficiency of a rod that stores nothing) has no text.
struct AmplifierTexts {
  std::string gamma;  // the inversion one emission removes
  std::string saturation_fluence;
  std::string ln_small_signal_gain;
  std::string input_energy;
  std::string output_energy;
  std::optional<std::string> energy_gain;
  std::string extracted_energy;
  std::optional<std::string> extraction_efficiency;
  std::string stored_energy_left;
  std::string ln_gain_left;
  std::string input_fluence;
  std::string output_fluence;
  std::string lost_energy;
};

AmplifierTexts AmplifierTextsOf(const AmplificationResult& result, const NumberFormatSettings& format);

}  // namespace raylith

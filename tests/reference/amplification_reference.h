// A slow twin of the pulse amplifier: the pass formulas written exactly as
// they read, Fout = Fsat · ln(1 + e^g (e^x − 1)) and g' = g − (Fout − Fin)/Fsat,
// evaluated with MPFR from 200 bits up, with the precision doubled until two
// evaluations give the same binary64 results. So the cancellations that the
// program's closed forms avoid cost this twin only time, never digits.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace raylith::reference {

struct AmplifierCase {
  double rod_area;            // cm^2
  double stored_energy;       // J
  double saturation_fluence;  // Es, J/cm^2
  std::int32_t level_count;   // without sigma_abs: γ = 2 for 3, else 1
  double gain_exponent;       // g0
  double input_energy;        // J
  std::int32_t passes;
  double transmission;
  // A medium that gives its absorption cross-section: γ = 1 + sigma_abs / sigma_las.
  double sigma_las = 0;
  std::optional<double> sigma_abs{};
};

// The exact value of each result, rounded once to binary64.
struct ExactResults {
  double saturation_fluence;
  double input_energy;
  double output_energy;
  std::optional<double> energy_gain;
  double extracted_energy;
  double lost_energy;  // what the transmission took out before this pass's input, summed
  std::optional<double> extraction_efficiency;
  double stored_energy_left;
  double gain_exponent_left;
  double input_fluence;
  double output_fluence;
  double inversion_loss_per_emission;  // γ
};

struct ExactRun {
  ExactResults whole_run;            // first input, last output
  std::vector<ExactResults> passes;  // one per pass, as a row per pass has it
  long precision_bits;               // the precision that settled it
};

// Throws std::runtime_error when even 2^17 bits do not settle the results.
ExactRun ExactAmplification(const AmplifierCase& c);

}  // namespace raylith::reference

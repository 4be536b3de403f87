#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "raylith/physics/reabsorption.h"
#include "raylith/physics/stored_rod.h"

namespace raylith {

// The pulse sent through the rod.
struct AmplifierPulse {
  double input_energy = 0;  // J, at least 0
  std::int32_t passes = 1;  // at least 1
  double transmission = 1;  // energy kept between two passes, 0 < T ≤ 1
};

// The most passes one row or element may ask for (raylith-calc, the Python
// module): beyond it a run is a mistake rather than a design.
inline constexpr std::int32_t kMostPasses = 1000;

// Each value computed in extended precision and rounded once to binary64.
struct AmplificationResult {
  double inversion_loss_per_emission = 0;       // γ = 1 + sigma_abs / sigma_las
  double saturation_fluence = 0;                // Fsat = Es / γ, J/cm^2
  double small_signal_gain_exponent = 0;        // g0
  double input_energy = 0;                      // J
  double output_energy = 0;                     // J
  std::optional<double> energy_gain;            // Eout / Ein; empty when Ein = 0
  double extracted_energy = 0;                  // J taken from the medium, Σ rod_area · (Fout − Fin)
  double lost_energy = 0;                       // J the transmission takes out between passes, Σ (1 − T) · Eout
  std::optional<double> extraction_efficiency;  // extracted / (stored_energy / γ); empty unless stored_energy > 0
  double stored_energy_left = 0;                // J, rod_area · Es · g_left
  double gain_exponent_left = 0;                // g_left
  double input_fluence = 0;                     // J/cm^2
  double output_fluence = 0;                    // J/cm^2
};

// A flat-top beam filling the rod, a pulse much shorter than the upper-level
// lifetime (no pumping or decay during it), passes separated in time, no
// amplified spontaneous emission; between two passes the energy is
// multiplied by the transmission. Each pass follows Frantz and Nodvik,
// J. Appl. Phys. 34, 2346 (1963), with x = Fin/Fsat and gain exponent g:
//   Fout = Fsat · ln(1 + e^g (e^x − 1)),  g' = g − (Fout − Fin) / Fsat.
// A negative stored energy (an absorbing rod) follows the same formulas.
//
// The whole run: input of the first pass, output of the last, extraction
// summed over all of them, what the last one leaves.
AmplificationResult AmplifyPulse(const StoredRod& rod, const AmplifierPulse& pulse);

// The run pass by pass: element k is pass k + 1, with its own input, output
// and energy gain, the extraction summed up to it and what it leaves.
std::vector<AmplificationResult> AmplifyPassByPass(const StoredRod& rod, const AmplifierPulse& pulse);

// Both throw std::invalid_argument for a pulse outside the ranges above, a
// saturation fluence that is not positive or cross-sections outside theirs
// (no medium has them). A zero rod area fails as the division Ein /
// rod_area does (EZeroDivide, or EInvalidOp for 0/0); a negative one raises
// EInvalidOp; a result beyond the binary64 range raises EOverflow.

}  // namespace raylith

// A slow twin of the Gaussian beam: at each radius the pass formulas as they
// read, F_out = Fsat ln(1 + G (e^(F_in/Fsat) − 1)), g' = g − (F_out − F_in)/Fsat,
// at 320 bits, and the output energy ∫ F_out 2πr dr over the rod's face
// in the same u = e^(−2r²/w²) by tanh-sinh quadrature, its step halved until
// two steps agree within 2^-200 (the error of the last one is then far
// below that, as the method's error squares at every halving).
#pragma once

#include <cstdint>

namespace raylith::reference {

struct GaussianBeamCase {
  double rod_area;            // cm^2; the rod's radius² is rod_area / π
  double saturation_fluence;  // Es, J/cm^2
  double sigma_las;           // γ = 1 + sigma_abs / sigma_las
  double sigma_abs;
  double gain_exponent;  // g0
  double input_energy;   // J
  std::int32_t passes;
  double transmission;
  double beam_radius;  // w, cm
};

struct ExactGaussianBeam {
  double output_energy;       // J
  double extracted_energy;    // J
  double lost_energy;         // J
  double clipped_energy;      // J
  double input_peak_fluence;  // J/cm^2
  double last_peak_fluence;   // J/cm^2, on the axis after the last pass
};

// Throws std::runtime_error if the quadrature does not settle.
ExactGaussianBeam ExactGaussianBeamRun(const GaussianBeamCase& c);

}  // namespace raylith::reference

#pragma once

#include <string_view>
#include <vector>

#include "raylith/physics/pulse_amplification.h"
#include "raylith/physics/stored_rod.h"

namespace raylith {

// The beam across the rod: a flat top filling it (AmplifyPulse's model) or
// a Gaussian of 1/e² radius w, fluence F(r) = F_p e^(−2r²/w²) with
// F_p = 2E / (π w²) (π itself here; the rod's area keeps the window's
// 3.1415926, and the rod's radius R is √(area / π), that of the disc of
// the rod's area, so that the beam meets just the rod's stored energy).
enum class BeamProfile { kFlat, kGaussian };

// "flat" or "gaussian"; any other text throws std::invalid_argument.
BeamProfile BeamProfileNamed(std::string_view name);

struct BeamInSpace {
  BeamProfile profile = BeamProfile::kFlat;
  double radius_cm = 0;  // w, the 1/e² radius of a Gaussian beam
};

// Each radius is amplified on its own by AmplifyPulse's recursion, with the
// gain its own passes leave (the rod uniformly pumped, no diffraction, no
// light crossing between radii); the part of the beam beyond the rod's
// radius misses the rod and is lost. In u = F(r) / F_p the output energy is
//   E_out = E ∫ from u_R to 1 of F_out(F_p u) / (F_p u) du,  u_R = e^(−2R²/w²),
// an integrand that is smooth and bounded (it tends to the small-signal
// gain as u → 0). The integral is tanh-sinh quadrature in extended
// precision (Takahasi and Mori 1974; u = u_R + (1 − u_R)(1 + tanh(π/2 sinh t))/2,
// the trapezoidal rule in t), its step halved until two steps agree within
// 1e-17 relative; the difference of the last two is the error estimate.
struct GaussianBeamResult {
  // The whole run over the beam: input_energy is the pulse's, output,
  // extracted and lost energies are integrals over the rod's face, energy
  // gain = output / input (what missed the rod included), the efficiency
  // against the whole rod's stored energy / γ. stored_energy_left and
  // gain_exponent_left are the rod's means: rod_area · Es · g0 − γ ·
  // extracted and g0 − extracted / (rod_area · Fsat). input_fluence and
  // output_fluence are on the beam's axis.
  AmplificationResult run;
  double input_peak_fluence = 0;          // F_p, J/cm^2
  std::vector<double> pass_peak_fluence;  // J/cm^2, on the axis after each pass
  double peak_fluence = 0;                // J/cm^2, the highest of F_p and those
  double clipped_energy = 0;              // J, E e^(−2R²/w²): beyond the rod's radius
  double quadrature_error = 0;            // the estimate, relative to the output energy
};

// Throws std::invalid_argument for a radius that is not positive and finite
// and for whatever AmplifyPulse refuses.
GaussianBeamResult AmplifyGaussianBeam(const StoredRod& rod, const AmplifierPulse& pulse, double beam_radius_cm);

}  // namespace raylith

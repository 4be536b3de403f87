// A slow twin of the pulse in time: the one-pass formulas as they read,
//   I_out = I_in / (1 − (1 − 1/G) e^(−F_in/Fsat)),
//   F_out = Fsat ln(1 + G (e^(F_in/Fsat) − 1)),
// the shapes as they read (e^(−t²/2σ²), sech²(t/T), the box) with MPFR's
// erfc and tanh for their fluences, evaluated at 384 bits. The output's
// peak is found by golden-section search on the output power itself (not on
// a derivative), its half-maximum points by bisection on the power; both
// to 2^-150 of the width, far below a binary64 unit of any value tested.
#pragma once

#include <cstdint>

namespace raylith::reference {

enum class TimeShape { kGaussian, kSech2, kSquare };

struct PulseInTimeCase {
  TimeShape shape;
  double width_ns;            // FWHM
  double rod_area;            // cm^2
  double saturation_fluence;  // Es, J/cm^2
  double sigma_las;           // γ = 1 + sigma_abs / sigma_las
  double sigma_abs;
  double gain_exponent;  // g0 of the first pass
  double input_energy;   // J
  std::int32_t passes;
  double transmission;
};

struct ExactPulseInTime {
  double input_peak_power;   // W
  double output_peak_power;  // W
  double peak_shift_ns;
  double output_width_ns;
};

// Throws std::runtime_error when the output's peak lies outside ±8 widths
// (beyond the twin's grid).
ExactPulseInTime ExactPulseThroughPasses(const PulseInTimeCase& c);

// The last pass's cumulative output fluence at time t, J/cm^2.
double ExactCumulativeOutputFluence(const PulseInTimeCase& c, double time_ns);

}  // namespace raylith::reference

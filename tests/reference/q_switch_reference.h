// A slow twin of the Q-switched laser's closed forms: each formula written
// as it reads, evaluated with MPFR at 256 bits and again at 512, which must
// round to the same binary64 values. η, the root of r η = −ln(1 − η), is
// found by bisection on (0, 1) and Newton's method on the equation as it
// reads, so the twin shares no iteration with the program. The optimum's energy utilisation is the same root at δopt;
// the program takes its energy from the closed form (z − 1 − ln z) / z instead, so the two meet only if both are right.
#pragma once

#include <optional>

namespace raylith::reference {

struct QSwitchCase {
  double rod_area;                     // cm^2
  double stored_energy;                // J
  double saturation_fluence;           // Es, J/cm^2
  double sigma_las;                    // cm^2
  double sigma_abs;                    // cm^2
  double gain_exponent;                // g0
  double loss;                         // fraction per round trip
  std::optional<double> reflectivity;  // empty: the optimum
  double optical_length;               // cm
};

// The exact value of each result, rounded once to binary64.
struct ExactQSwitch {
  double dissipative_loss;
  double reflectivity;
  double coupling_loss;
  double round_trip_time_ns;
  double photon_lifetime_ns;
  double threshold_ratio;
  bool above_threshold;
  double energy_utilisation;
  double output_energy;
  double extraction_efficiency;
  double peak_power;
  std::optional<double> pulse_width_ns;
  double output_fluence;
  double z;
  std::optional<double> optimum_reflectivity;
  std::optional<double> optimum_output_energy;
  std::optional<double> optimum_extraction_efficiency;
  std::optional<double> optimum_peak_power;
  std::optional<double> optimum_pulse_width_ns;
};

// Throws std::runtime_error when 256 and 512 bits do not agree.
ExactQSwitch ExactQSwitchedPulse(const QSwitchCase& c);

}  // namespace raylith::reference

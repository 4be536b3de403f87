#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "raylith/physics/pulse_amplification.h"
#include "raylith/physics/stored_rod.h"

namespace raylith {

// The input pulse's power against time, each given by its full width at
// half maximum τ and centred on t = 0; its energy is AmplifierPulse's.
//   flat:     no time at all (AmplifyPulse's model, nothing in time reported)
//   gaussian: P ∝ e^(−t²/2σ²),  τ = 2σ √(2 ln 2),  F_in(t) ∝ (1 + erf(t / σ√2)) / 2
//   sech2:    P ∝ sech²(t/T),    τ = 2T ln(1 + √2),  F_in(t) ∝ (1 + tanh(t/T)) / 2
//   square:   P constant over |t| ≤ τ/2,             F_in(t) ∝ (t + τ/2) / τ
enum class PulseShape { kFlat, kGaussian, kSech2, kSquare };

// "flat", "gaussian", "sech2" or "square"; any other text throws
// std::invalid_argument naming it and the four choices.
PulseShape PulseShapeNamed(std::string_view name);

struct PulseInTime {
  PulseShape shape = PulseShape::kFlat;
  double width_ns = 0;  // τ, ns, above 0 unless the shape is flat
};

// The pulse through the passes in time, with AmplifyPulse's assumptions:
// the pulse much shorter than the upper-level lifetime, passes separated in
// time (each pass sees the gain the whole previous pass left), a flat-top
// beam. One pass with small-signal gain G = e^g and x(t) = F_in(t)/Fsat,
// after Frantz and Nodvik:
//   I_out(t) = I_in(t) / (1 − (1 − 1/G) e^(−x(t))),
//   F_out(t) = Fsat ln(1 + G (e^(x(t)) − 1)),
// so the next pass's input is T · F_out(t) and T · I_out(t), with the gain
// exponent AmplifyPulse leaves after the pass before. Times are those of
// each pass's own arrival: the output's times are read against the input's.
//
// Each value in extended precision, rounded once; the roots (the output's
// peak and its half-maximum points) found by bisection to the last bit of
// the extended format. The output is taken to have one maximum (it has for
// every case tried; a sharper second one would be missed by the search's
// grid of 256 steps).
//
// A square pulse's output is highest at its leading edge on an amplifying
// rod and at its trailing edge on an absorbing one: the peak shift is then
// −τ/2 or +τ/2, against the input's centre, however weak the pulse.
struct PulseInTimeResult {
  double input_peak_power = 0;   // W
  double output_peak_power = 0;  // W, the last pass's output
  double peak_shift_ns = 0;      // the output's peak time minus the input's; negative when the output comes earlier
  double output_width_ns = 0;    // the output's full width at half maximum
};

// Throws std::invalid_argument for a flat shape (no time to report), a width
// that is not positive and finite, or a pulse or rod AmplifyPulse refuses.
// Gain exponents beyond about 11000 raise EOverflow (e^g past the extended
// range).
PulseInTimeResult AmplifyPulseInTime(const StoredRod& rod, const AmplifierPulse& pulse, const PulseInTime& time);

// The input's peak power E · c / τ: c = 2 √(ln 2 / π) (Gaussian), ln(1 + √2)
// (sech²), 1 (square). W, for E in J and τ in ns.
double InputPeakPower(double input_energy, const PulseInTime& time);

// The last pass's cumulative output fluence F_out(t), J/cm^2, at time t
// (ns) of the pulse's own clock.
double CumulativeOutputFluence(const StoredRod& rod, const AmplifierPulse& pulse, const PulseInTime& time,
                               double time_ns);

struct PowerPoint {
  double time_ns = 0;
  double input_power = 0;   // W
  double output_power = 0;  // W, the last pass's
};

// The input and output power at point_count (at least 2) evenly spaced times
// that hold both pulses: from the earlier of −1.5 τ and 1.5 output widths
// before the output's peak to the later of the mirror images.
std::vector<PowerPoint> PowerAgainstTime(const StoredRod& rod, const AmplifierPulse& pulse, const PulseInTime& time,
                                         std::int32_t point_count);

}  // namespace raylith

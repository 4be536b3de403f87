#pragma once

#include <optional>
#include <vector>

#include "raylith/physics/stored_rod.h"

namespace raylith {

// The resonator around the rod, as the user gives it.
struct QSwitchResonator {
  double loss = 0;                     // fraction lost per round trip apart from the coupler, 0 < loss < 1
  std::optional<double> reflectivity;  // output coupler, 0 < R < 1; empty: the optimum coupler
  double optical_length = 0;           // l', cm, above 0
};

// Each value formed in extended precision and rounded once to binary64.
struct QSwitchedPulse {
  double inversion_loss_per_emission = 0;  // γ = 1 + sigma_abs / sigma_las
  double dissipative_loss = 0;             // L = −ln(1 − loss)
  double reflectivity = 0;                 // the coupler computed with: R as given, or R_opt (1 where z ≤ 1)
  double coupling_loss = 0;                // δc = ln(1/R)
  double round_trip_time_ns = 0;           // t_r = 2 l' / c
  double photon_lifetime_ns = 0;           // τc = t_r / (δc + L)
  double threshold_ratio = 0;              // r = 2 g0 / (δc + L)
  bool above_threshold = false;            // r > 1: a pulse
  double energy_utilisation = 0;           // η_E, 0 below threshold
  double output_energy = 0;                // J, 0 below threshold
  double extraction_efficiency = 0;        // E_out / (E / γ)
  double peak_power = 0;                   // W, 0 below threshold
  std::optional<double> pulse_width_ns;    // E_out / P; empty below threshold
  double output_fluence = 0;               // J/cm^2, E_out / rod area
  double z = 0;                            // 2 g0 / L
  // The best coupler for this rod and loss; all empty where z ≤ 1.
  std::optional<double> optimum_reflectivity;
  std::optional<double> optimum_output_energy;          // J
  std::optional<double> optimum_extraction_efficiency;  // fraction
  std::optional<double> optimum_peak_power;             // W
  std::optional<double> optimum_pulse_width_ns;
};

// The Q-switched pulse of the mean-field rate equations: instantaneous
// switching, no pumping or spontaneous decay during the pulse, a flat-top
// mode filling the rod, a uniform field in the resonator. With E/γ the
// extractable energy (ExtractableEnergy) and g0 the rod's gain exponent:
//   r = 2 g0 / (δc + L);  r η = −ln(1 − η);
//   E_out = (E/γ) η δc / (δc + L);  P = (E/γ) δc (r − 1 − ln r) / (r t_r);
// and the coupler that maximises E_out (Degnan, IEEE J. Quantum Electron.
// 25, 214 (1989)), with z = 2 g0 / L:
//   δopt = L (z − 1 − ln z) / ln z;  E_opt = (E/γ) (z − 1 − ln z) / z,
// the peak power and width from the formulas above at δopt. With the
// optimum asked for, every value is the one at R_opt; where z ≤ 1 no coupler
// gives a pulse and the values are those at R = 1 (below threshold).
//
// Below threshold (r ≤ 1) is a result: no energy, no power, no width.
// The mean-field model overstates the energy for small R (below about 0.3),
// and a Gaussian mode extracts less than a flat-top; a three-level medium's
// ground-state absorption is in γ and in the stored energy, not in L.
//
// Throws std::invalid_argument for a loss outside (0, 1), a reflectivity
// outside (0, 1), an optical length that is not above 0, a gain exponent that
// is not finite or cross-sections no medium has. A zero rod area fails as the
// division E_out / rod_area does (EZeroDivide, or EInvalidOp for 0/0).
QSwitchedPulse ComputeQSwitchedPulse(const StoredRod& rod, const QSwitchResonator& resonator);

// The output power against time from the switch, at the coupler
// ComputeQSwitchedPulse computes with.
struct QSwitchedPulsePoint {
  double time_ns = 0;
  double power = 0;  // W
};

struct QSwitchedPulseCurve {
  std::vector<QSwitchedPulsePoint> points;  // from the switch to the end of the tail; empty below threshold
  double energy = 0;                        // J, the integral of the power over the curve
  double peak_power = 0;                    // W, the curve's maximum (a point of the curve)
  double peak_time_ns = 0;
  std::optional<double> full_width_half_maximum_ns;  // empty below threshold
  double seed_photons = 0;                           // photons in the mode at the switch
};

// The same rate equations integrated in time from the switch, in extended
// precision: classical fourth-order Runge-Kutta with step doubling, each
// step's error held below 1e-12 of the state and the pair of half steps
// extrapolated (Richardson). The state is the logarithm of the photon
// number, the logarithm of the inversion and the output energy so far, so
// the build-up over twenty decades takes few steps. The peak is the point
// where the inversion crosses threshold, found by re-stepping onto it; the
// half-maximum points likewise. The build-up starts from one photon in the
// mode, hν = Es · sigma_las: the spontaneous emission into the mode that
// textbooks take as the seed. It moves the pulse in time (by about
// ln(photons at the peak) photon lifetimes / (r − 1)) but not its shape,
// as long as one photon is a negligible share of the peak's; the curve's
// energy and maximum then agree with ComputeQSwitchedPulse to within that
// share and the integration's error (about 1e-11). Empty below threshold or with no stored energy. Throws as
// ComputeQSwitchedPulse does.
QSwitchedPulseCurve ComputeQSwitchedPulseCurve(const StoredRod& rod, const QSwitchResonator& resonator);

}  // namespace raylith

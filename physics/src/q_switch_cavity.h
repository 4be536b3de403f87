#pragma once

#include "raylith/numeric/extended.h"
#include "raylith/physics/q_switched_laser.h"

namespace raylith {

// The rod and the resonator checked and widened once; the quantities every
// value of the pulse is formed from, unrounded.
struct QSwitchCavity {
  Extended extractable_energy;  // E / γ, J
  Extended gamma;
  Extended rod_area;         // cm^2
  Extended gain_exponent;    // g0
  Extended loss;             // L
  Extended round_trip_time;  // t_r, s
  Extended photon_energy;    // hν = Es · sigma_las, J
  Extended loss_fraction;    // the loss as given: 1 − e^−L
};

// One coupler: δc, and 2 g0 − δc − L to full relative accuracy (it decides
// the threshold and carries every value near it).
struct QSwitchCoupler {
  Extended coupling_loss;
  Extended gain_excess;
};

// The values at one coupler, unrounded.
struct QSwitchValues {
  Extended threshold_ratio;
  Extended threshold_excess;  // r − 1
  Extended photon_lifetime;   // s
  Extended energy_utilisation;
  Extended extraction_efficiency;
  Extended peak_power;  // W
};

QSwitchCavity CheckedCavity(const StoredRod& rod, const QSwitchResonator& resonator);

// A coupler of reflectivity R, 0 < R < 1.
QSwitchCoupler CouplerAt(const QSwitchCavity& cavity, double reflectivity);

QSwitchValues ValuesAtCoupler(const QSwitchCavity& cavity, const QSwitchCoupler& coupler);

// The best coupler, where z > 1.
struct OptimumCoupler {
  bool exists = false;
  Extended z;
  QSwitchCoupler coupler;
  Extended reflectivity;
  Extended extraction_efficiency;  // (z − 1 − ln z) / z
};

OptimumCoupler BestCoupler(const QSwitchCavity& cavity);

// The coupler a calculation is made at: the one given, the optimum, or R = 1
// (no coupling loss, below threshold) where no coupler gives a pulse.
struct ChosenCoupler {
  QSwitchCoupler coupler;
  Extended reflectivity;
};

ChosenCoupler CouplerComputedWith(const QSwitchCavity& cavity, const QSwitchResonator& resonator,
                                  const OptimumCoupler& best);

}  // namespace raylith

/*
 * Computes the rounded results for a Q-switched pulse. The cavity is checked and widened, and the
 * optimum coupler's fields are filled whenever an optimum exists. The values at the chosen coupler
 * then fill the main fields. Below threshold, or at R = 1 with no coupling loss, the function
 * returns after the threshold ratio and photon lifetime, and energy, efficiency and power keep
 * their defaults.
 */
#include "raylith/physics/q_switched_laser.h"

#include "q_switch_cavity.h"
#include "raylith/numeric/extended.h"

namespace raylith {

namespace {

constexpr long double kNanosecondsPerSecond = 1e9L;

// The pulse's energy and width follow from its extraction efficiency and
// peak power; at the optimum the efficiency is the closed form (z − 1 − ln z)/z.
struct Rounded {
  double output_energy = 0;
  double extraction_efficiency = 0;
  double peak_power = 0;
  std::optional<double> pulse_width_ns;
  double output_fluence = 0;
};

// Energy = (E/γ) · efficiency, and the fluence is that energy over the rod area. The width is
// energy / peak power in ns, so 0.1 J at 10 MW gives 10 ns. The width stays empty when the peak
// power is not positive.
Rounded RoundedPulse(const QSwitchCavity& cavity, Extended efficiency, Extended peak_power) {
  Rounded r;
  const Extended energy = cavity.extractable_energy * efficiency;
  r.output_energy = energy.ToDouble();
  r.extraction_efficiency = efficiency.ToDouble();
  r.peak_power = peak_power.ToDouble();
  r.output_fluence = (energy / cavity.rod_area).ToDouble();
  if (peak_power > Extended(0.0L)) {
    r.pulse_width_ns =
        (efficiency * cavity.extractable_energy / peak_power * Extended(kNanosecondsPerSecond)).ToDouble();
  }
  return r;
}

}  // namespace

QSwitchedPulse ComputeQSwitchedPulse(const StoredRod& rod, const QSwitchResonator& resonator) {
  const QSwitchCavity cavity = CheckedCavity(rod, resonator);
  const OptimumCoupler best = BestCoupler(cavity);

  QSwitchedPulse p;
  p.inversion_loss_per_emission = cavity.gamma.ToDouble();
  p.dissipative_loss = cavity.loss.ToDouble();
  p.round_trip_time_ns = (cavity.round_trip_time * Extended(kNanosecondsPerSecond)).ToDouble();
  p.z = best.z.ToDouble();

  std::optional<Rounded> at_optimum;
  if (best.exists) {
    const QSwitchValues v = ValuesAtCoupler(cavity, best.coupler);
    at_optimum = RoundedPulse(cavity, best.extraction_efficiency, v.peak_power);
    p.optimum_reflectivity = best.reflectivity.ToDouble();
    p.optimum_output_energy = at_optimum->output_energy;
    p.optimum_extraction_efficiency = at_optimum->extraction_efficiency;
    p.optimum_peak_power = at_optimum->peak_power;
    p.optimum_pulse_width_ns = at_optimum->pulse_width_ns;
  }

  const ChosenCoupler chosen = CouplerComputedWith(cavity, resonator, best);
  const QSwitchCoupler& coupler = chosen.coupler;
  const QSwitchValues v = ValuesAtCoupler(cavity, coupler);
  p.reflectivity = chosen.reflectivity.ToDouble();
  p.coupling_loss = coupler.coupling_loss.ToDouble();
  p.photon_lifetime_ns = (v.photon_lifetime * Extended(kNanosecondsPerSecond)).ToDouble();
  p.threshold_ratio = v.threshold_ratio.ToDouble();
  // The R = 1 fallback has no coupling loss, so it never counts as above threshold, whatever its
  // excess.
  p.above_threshold = v.threshold_excess > Extended(0.0L) && coupler.coupling_loss > Extended(0.0L);
  if (!p.above_threshold) return p;
  p.energy_utilisation = v.energy_utilisation.ToDouble();
  // With no reflectivity given, the chosen coupler is the optimum. Reusing its rounding makes both
  // sets of fields equal and keeps the closed-form efficiency in place of utilisation · δc/(δc +
  // L).
  const Rounded pulse =
      !resonator.reflectivity && at_optimum ? *at_optimum : RoundedPulse(cavity, v.extraction_efficiency, v.peak_power);
  p.output_energy = pulse.output_energy;
  p.extraction_efficiency = pulse.extraction_efficiency;
  p.peak_power = pulse.peak_power;
  p.pulse_width_ns = pulse.pulse_width_ns;
  p.output_fluence = pulse.output_fluence;
  return p;
}

}  // namespace raylith

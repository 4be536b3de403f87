/*
 * Turns a rod and a resonator into the quantities a Q-switched pulse is computed from, all in
 * extended precision. CheckedCavity runs first. The QSwitchCavity it returns feeds CouplerAt for a
 * given reflectivity or BestCoupler for the optimum, and CouplerComputedWith picks between them.
 * ValuesAtCoupler then forms the threshold ratio, photon lifetime, efficiency and peak power at
 * the picked coupler. The gain excess 2 g0 − δc − L is carried apart from the ratio, because near
 * threshold it is a small difference of larger terms.
 */
#include "q_switch_cavity.h"

#include <cmath>
#include <stdexcept>

#include "energy_utilisation.h"
#include "extended_pair.h"
#include "raylith/numeric/errors.h"
#include "raylith/physics/reabsorption.h"

namespace raylith {

namespace {

// 100 c in cm/s: t_r = 2 l' / (100 c) with l' in cm, both factors exact.
constexpr long double kLightSpeedCmPerSecond = 29979245800.0L;
// Below half of the larger term a difference has lost at most one bit: the
// extended values do. Nearer the threshold they are formed from pairs.
constexpr long double kCancellingShare = 0.5L;
// ln R from R − 1 (exact from here up) keeps its digits next to R = 1.
constexpr long double kNearOne = 0.5L;

Extended Magnitude(Extended a) { return a < Extended(0.0L) ? -a : a; }

// L = −ln(1 − loss) through Log1p, so a loss of 0.02 gives about 0.0202 without rounding 1 − loss
// first.
Extended RoundTripLoss(double loss) { return -Log1p(-Extended(loss)); }

Extended CouplingLoss(double reflectivity) {
  const Extended r(reflectivity);
  // At R = 0.9, R − 1 = −0.1 is exact and Log1p gives δc ≈ 0.105; below 1/2, plain ln R has no
  // cancellation to lose digits to.
  return r >= Extended(kNearOne) ? -Log1p(r - Extended(1.0L)) : -Ln(r);
}

// 2 g0 − Σ losses, each loss −ln x given by x and 1 − x exactly.
Extended GainExcess(Extended gain_exponent, Extended losses, Extended x, Extended one_minus_x, bool with_coupler,
                    Extended r, Extended one_minus_r) {
  const Extended twice_gain = Extended(2.0L) * gain_exponent;
  const Extended rough = twice_gain - losses;
  // With g0 = 0.5 and losses 0.15, rough is 0.85, above 0.075, and is returned; with g0 = 0.1,
  // rough is 0.05, under 0.075, and the sum is redone in pairs.
  if (Magnitude(rough) >= Extended(kCancellingShare) * losses) return rough;
  ExtendedPair sum = ExtendedPair{twice_gain, Extended(0.0L)} + -MinusLogPair(x, one_minus_x);
  // Only a call with a coupler adds δc's term; otherwise r and one_minus_r are not read.
  if (with_coupler) sum = sum + -MinusLogPair(r, one_minus_r);
  return sum.hi + sum.lo;
}

}  // namespace

QSwitchCavity CheckedCavity(const StoredRod& rod, const QSwitchResonator& resonator) {
  // 0 < loss < 1 keeps L = −ln(1 − loss) finite and positive, so later divisions by δc + L are by
  // a positive value.
  if (!(resonator.loss > 0 && resonator.loss < 1))
    throw std::invalid_argument("the round-trip loss must be a fraction between 0 and 1 (0.02 for 2 %)");
  if (resonator.reflectivity && !(*resonator.reflectivity > 0 && *resonator.reflectivity < 1))
    throw std::invalid_argument("the output coupler's reflectivity must be between 0 and 1, or the optimum");
  if (!(std::isfinite(resonator.optical_length) && resonator.optical_length > 0))
    throw std::invalid_argument("the resonator's optical length must be above 0 cm");
  if (!std::isfinite(rod.gain_exponent)) throw std::invalid_argument("the gain exponent must be finite");
  if (!(std::isfinite(rod.sigma_las) && rod.sigma_las > 0 && std::isfinite(rod.sigma_abs) && rod.sigma_abs >= 0))
    throw std::invalid_argument("sigma_las must be above 0 and sigma_abs at least 0");
  if (!(rod.saturation_fluence > 0)) throw std::invalid_argument("the saturation fluence must be positive");
  QSwitchCavity c;
  c.gamma = InversionLossPerEmission(rod.sigma_las, rod.sigma_abs);
  c.extractable_energy = ExtractableEnergy(rod.stored_energy, c.gamma);
  c.rod_area = Extended(rod.rod_area);
  c.gain_exponent = Extended(rod.gain_exponent);
  c.loss = RoundTripLoss(resonator.loss);
  // Twice the optical length at c: for l' = 15 cm this is 1 ns.
  c.round_trip_time = Extended(2.0L) * Extended(resonator.optical_length) / Extended(kLightSpeedCmPerSecond);
  c.photon_energy = Extended(rod.saturation_fluence) * Extended(rod.sigma_las);
  // Kept as given so that GainExcess receives 1 − x exactly rather than recovering it from L.
  c.loss_fraction = Extended(resonator.loss);
  return c;
}

QSwitchCoupler CouplerAt(const QSwitchCavity& cavity, double reflectivity) {
  const Extended delta = CouplingLoss(reflectivity);
  const Extended r(reflectivity);
  // 1 − loss is the x with −ln x = L.
  const Extended kept = Extended(1.0L) - cavity.loss_fraction;
  return {delta, GainExcess(cavity.gain_exponent, delta + cavity.loss, kept, cavity.loss_fraction, true, r,
                            Extended(1.0L) - r)};
}

OptimumCoupler BestCoupler(const QSwitchCavity& cavity) {
  OptimumCoupler best;
  const Extended one(1.0L);
  best.z = Extended(2.0L) * cavity.gain_exponent / cavity.loss;
  const Extended kept = one - cavity.loss_fraction;
  // 2 g0 − L = L (z − 1)
  const Extended excess = GainExcess(cavity.gain_exponent, cavity.loss, kept, cavity.loss_fraction, false, one, one);
  // Here z ≤ 1 and no coupler can reach threshold: exists stays false and only z is filled.
  if (!(excess > Extended(0.0L))) return best;
  best.exists = true;
  const Extended w = excess / cavity.loss;   // z − 1
  const Extended beyond = ExcessOverLog(w);  // z − 1 − ln z
  // δc = L (z − 1 − ln z) / ln z, with ln z as Log1p(z − 1) so that a z just above 1 keeps its
  // digits; for z = e, δc ≈ 0.718 L and the efficiency is 0.718 / 2.718 ≈ 0.264.
  const Extended delta = cavity.loss * beyond / Log1p(w);
  best.coupler = {delta, excess - delta};
  best.reflectivity = Exp(-delta);
  best.extraction_efficiency = beyond / best.z;
  return best;
}

ChosenCoupler CouplerComputedWith(const QSwitchCavity& cavity, const QSwitchResonator& resonator,
                                  const OptimumCoupler& best) {
  if (resonator.reflectivity) return {CouplerAt(cavity, *resonator.reflectivity), Extended(*resonator.reflectivity)};
  if (best.exists) return {best.coupler, best.reflectivity};
  // R = 1 with no coupling loss and an excess 2 g0 − L that is not positive here, so the values
  // come out below threshold.
  return {{Extended(0.0L), Extended(2.0L) * cavity.gain_exponent - cavity.loss}, Extended(1.0L)};
}

QSwitchValues ValuesAtCoupler(const QSwitchCavity& cavity, const QSwitchCoupler& coupler) {
  QSwitchValues v;
  const Extended losses = coupler.coupling_loss + cavity.loss;
  v.threshold_ratio = Extended(2.0L) * cavity.gain_exponent / losses;
  // r − 1 is taken from the accurate excess, not by subtracting 1 from the ratio.
  v.threshold_excess = coupler.gain_excess / losses;
  v.photon_lifetime = cavity.round_trip_time / losses;
  v.energy_utilisation = EnergyUtilisation(v.threshold_ratio, v.threshold_excess);
  // The share of the utilised energy that leaves through the coupler: half of it when δc = L.
  v.extraction_efficiency = v.energy_utilisation * coupler.coupling_loss / losses;
  v.peak_power = Extended(0.0L);
  // Below threshold the peak power stays 0, which later callers test.
  if (v.threshold_excess > Extended(0.0L)) {
    v.peak_power = cavity.extractable_energy * coupler.coupling_loss * ExcessOverLog(v.threshold_excess) /
                   (v.threshold_ratio * cavity.round_trip_time);
  }
  return v;
}

}  // namespace raylith

/*
 * Compares a peak fluence with a damage threshold. The result is their ratio, multiplied by
 * sqrt(damage width / pulse width) when both widths are given. Non-positive or non-finite
 * thresholds and widths, and negative peaks, are rejected first.
 */
#include "raylith/physics/damage_ratio.h"

#include <cmath>
#include <stdexcept>

#include "raylith/numeric/extended.h"

namespace raylith {

namespace {
bool PositiveAndFinite(double v) { return std::isfinite(v) && v > 0; }
}  // namespace

double DamageRatio(double peak_fluence, const DamageThreshold& damage, std::optional<double> pulse_width_ns) {
  if (!PositiveAndFinite(damage.fluence))
    throw std::invalid_argument("the damage fluence must be a positive number of J/cm^2");
  if (damage.width_ns && !PositiveAndFinite(*damage.width_ns))
    throw std::invalid_argument("the damage fluence's pulse width must be a positive number of ns");
  if (pulse_width_ns && !PositiveAndFinite(*pulse_width_ns))
    throw std::invalid_argument("the pulse width must be a positive number of ns");
  // Written as a negated comparison so that NaN is rejected too.
  if (!(peak_fluence >= 0)) throw std::invalid_argument("the peak fluence must be 0 or more");
  const Extended ratio = Extended(peak_fluence) / damage.fluence;
  if (!damage.width_ns || !pulse_width_ns) return ratio.ToDouble();
  // Example: a threshold at 10 ns and a 2.5 ns pulse give sqrt(4) = 2, doubling the ratio.
  return (ratio * Sqrt(Extended(*damage.width_ns) / *pulse_width_ns)).ToDouble();
}

}  // namespace raylith

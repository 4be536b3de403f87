#pragma once

#include <optional>

namespace raylith {

// An optic's laser-induced damage fluence, as measured with pulses of some
// width.
struct DamageThreshold {
  double fluence = 0;              // J/cm^2, above 0
  std::optional<double> width_ns;  // the pulse width it was measured with
};

// The peak fluence over the damage fluence. Where both widths are known the
// threshold is first carried over to the pulse's width by the rule of thumb
// F_d(τ) = F_d(τ_d) √(τ / τ_d): heat diffusing over the pulse, which holds
// roughly for pulses from about 10 ps to a few ns and not outside; so the
// ratio is (F_peak / F_d) √(τ_d / τ). Above 1 the optic is expected to be
// damaged; 0.5 is the usual margin. Throws std::invalid_argument for a
// damage fluence or a width that is not positive and finite, or a peak
// fluence below 0.
double DamageRatio(double peak_fluence, const DamageThreshold& damage, std::optional<double> pulse_width_ns);

}  // namespace raylith

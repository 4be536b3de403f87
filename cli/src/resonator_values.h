#pragma once

#include <vector>

#include "raylith/cli/value_axes.h"
#include "raylith/physics/q_switched_laser.h"

namespace raylith::cli {

// Checks the resonator options' points before the first row: loss and
// reflectivity in (0, 1) or the word "optimum" for the reflectivity,
// optical lengths finite and above 0, the ends of a sweep standing for its
// points; and that the optical length is given, for no length is usual
// enough to assume. Throws UsageError naming the option and the text.
void CheckResonatorAxes(const std::vector<Axis>& axes, const NumberFormatSettings& format);

// The resonator of the current combination; the optimum coupler where no
// reflectivity is given.
QSwitchResonator ResonatorAt(const Combinations& combination, const NumberFormatSettings& format);

}  // namespace raylith::cli

#pragma once

#include <string>
#include <vector>

#include "raylith/cli/value_axes.h"
#include "raylith/physics/pulse_amplification.h"
#include "raylith/screen/pulse_inputs.h"

namespace raylith::cli {

// Checks the pulse options' points before the first row: input energies
// finite and at least 0, passes whole numbers from 1 to kMostPasses,
// transmissions in (0, 1]. A sweep's points lie between its ends, so its
// ends are checked; the passes of a sweep are checked point by point. Throws
// UsageError naming the option and the text.
void CheckPulseAxes(const std::vector<Axis>& axes, const NumberFormatSettings& format);

// The pulse of the current combination: its input energy, and 1 pass at a
// transmission of 1 where those options are absent.
AmplifierPulse PulseAt(const Combinations& combination, const NumberFormatSettings& format);

}  // namespace raylith::cli

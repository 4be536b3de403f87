#pragma once

#include <string>
#include <vector>

#include "raylith/cli/value_axes.h"
#include "raylith/physics/pulse_amplification.h"
#include "raylith/screen/pulse_inputs.h"
#include "raylith/screen/shape_inputs.h"

namespace raylith::cli {

// Checks the pulse options' points before the first row: input energies
// finite and at least 0, passes whole numbers from 1 to kMostPasses,
// transmissions in (0, 1], the shape's, beam's and damage's numbers above
// 0 and their choices' words known, and a width for a shaped pulse and a
// radius for a Gaussian beam given. A sweep's points lie between its ends,
// so its ends are checked; the passes of a sweep and a choice's words are
// checked one by one. Throws UsageError naming the option and the text.
void CheckPulseAxes(const std::vector<Axis>& axes, const NumberFormatSettings& format);

// The pulse of the current combination: its input energy, and 1 pass at a
// transmission of 1 where those options are absent.
AmplifierPulse PulseAt(const Combinations& combination, const NumberFormatSettings& format);

// The shape, the beam and the damage fluence of the current combination:
// flat, flat and none where those options are absent.
ShapeValues ShapeAt(const Combinations& combination, const NumberFormatSettings& format);

}  // namespace raylith::cli

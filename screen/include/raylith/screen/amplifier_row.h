#pragma once

#include "raylith/numeric/number_format.h"
#include "raylith/physics/pulse_amplification.h"
#include "raylith/physics/rod_calculation.h"
#include "raylith/screen/amplifier_quantities.h"

namespace raylith {

// The rod a screen's last action left, as the amplifier takes it: the
// medium that action loaded, the area as read back from its text, the
// stored energy as read or as computed from the gain, and g0 as
// ComputeGainExponent makes it from them. raylith-calc's rows and the
// amplifier window both start here, so that they amplify the same rod.
StoredRod AmplifierRodOf(const RodCalculation& calculation);

// The texts of one amplifier result, each of AmplifierQuantities' results
// written by FormatGeneral in the given number format; a value that does
// not exist (the energy gain of no input, the efficiency of a rod that
// stores nothing) has no text, nor has what a row takes rather than
// computes.
AmplifierTexts AmplifierTextsOf(const AmplificationResult& result, const NumberFormatSettings& format);

}  // namespace raylith

#pragma once

#include "raylith/numeric/number_format.h"
#include "raylith/physics/pulse_amplification.h"
#include "raylith/screen/amplifier_quantities.h"

namespace raylith {

// The texts of one amplifier result, each of AmplifierQuantities' results
// written by FormatGeneral in the given number format; a value that does
// not exist (the energy gain of no input, the efficiency of a rod that
// stores nothing) has no text, nor has what a row takes rather than
// computes.
AmplifierTexts AmplifierTextsOf(const AmplificationResult& result, const NumberFormatSettings& format);

}  // namespace raylith

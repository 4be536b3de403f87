#pragma once

#include "raylith/numeric/number_format.h"
#include "raylith/physics/pulse_amplification.h"
#include "raylith/physics/shaped_amplification.h"
#include "raylith/screen/amplifier_quantities.h"

namespace raylith {

// The texts of one amplifier result, each of AmplifierQuantities' results
// written by FormatGeneral in the given number format; a value that does
// not exist (the energy gain of no input, the efficiency of a rod that
// stores nothing, the peak power of a flat pulse) has no text, nor has what
// a row takes rather than computes.
AmplifierTexts AmplifierTextsOf(const ShapedAmplification& result, const NumberFormatSettings& format);
// A result of the flat-top model alone (a pass's): nothing in time or
// across the beam.
AmplifierTexts AmplifierTextsOf(const AmplificationResult& result, const NumberFormatSettings& format);

}  // namespace raylith

#pragma once

#include "raylith/numeric/extended.h"

namespace raylith {

// One pass in units of the extraction saturation fluence Fsat: x = Fin/Fsat
// goes in with the gain exponent g; every member is a closed form in which
// nothing cancels, so each keeps its relative accuracy for tiny x, tiny g and
// nearly complete extraction, and nothing overflows for g up to 10^7 and
// x far beyond 10^4.
struct PassInSaturationUnits {
  Extended output;     // Fout / Fsat = ln(1 + e^g (e^x − 1))
  Extended extracted;  // (Fout − Fin) / Fsat = ln(1 + (e^g − 1)(1 − e^−x))
  Extended gain_left;  // g' = −ln(1 + e^−x (e^−g − 1))
};

// x ≥ 0 (x = 0 leaves everything as it was); g finite.
PassInSaturationUnits AmplifyOnePass(Extended x, Extended g);

}  // namespace raylith

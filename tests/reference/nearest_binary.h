// Correctly rounded decimal-to-binary conversion for the self-test, done with
// exact rationals. It gives the tables their binary64 inputs without trusting
// any library conversion, and the nearest extended values that everyday texts
// must parse to.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "reference_conversions.h"

namespace raylith::reference {

// Lets test failures show the fields in hexadecimal.
void PrintTo(const RefBits& bits, std::ostream* os);

}  // namespace raylith::reference

namespace raylith::reference::testing {

// decimal: an optional "-", digits with an optional ".", and an optional
// exponent "e" or "E" with an optional sign. Nearest value, ties to even;
// values beyond the largest finite number become infinities.
std::uint64_t NearestDouble(const std::string& decimal);
RefBits NearestExtended(const std::string& decimal);

// The same for the quotient num / den (den > 0).
std::uint64_t NearestDoubleOfRatio(long num, long den);
RefBits NearestExtendedOfRatio(long num, long den);

}  // namespace raylith::reference::testing

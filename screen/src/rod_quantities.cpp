/*
 * Derives two shown quantities from a rod calculation: the full gain and the absorbed pump power.
 */
#include "raylith/screen/rod_quantities.h"

#include <limits>

#include "raylith/numeric/errors.h"
#include "raylith/numeric/extended.h"
#include "raylith/physics/absorbed_pump.h"

namespace raylith {

double FullGainOf(const RodCalculation& rod) {
  try {
    return Exp(rod.RodValues.gain_exponent).ToDouble();
  } catch (const EOverflow&) {
    return std::numeric_limits<double>::infinity();
  }
}

double AbsorbedPumpPowerOf(const RodCalculation& rod) { return AbsorbedPumpPower(rod.ActiveMedium, rod.RodValues); }

}  // namespace raylith

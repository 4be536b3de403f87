#pragma once

#include <functional>
#include <string>

#include "raylith/numeric/extended.h"

namespace raylith {

// Supplies the rod length in cm, parsed from its edit box. Asked only for
// three-level media, and only at the point where the formula needs it, so a
// bad text fails there and never for four-level media.
using RodLengthSource = std::function<Extended()>;

// absorbed_pump_energy from the stored energy (and, for three-level media,
// the rod volume), for the active medium.
void ComputeAbsorbedPumpEnergy(const RodLengthSource& rod_length);

// The pump power, absorbed_pump_energy / tau_las, rounded to binary64; an
// overflow of that rounding raises EOverflow.
double AbsorbedPumpPower();

// The two captions: the energy, and the power (energy / tau_las), each with
// two significant digits and its unit.
std::string AbsorbedPumpEnergyCaption();
std::string AbsorbedPumpPowerCaption();

}  // namespace raylith

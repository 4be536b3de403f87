#pragma once

#include <functional>
#include <string>

#include "raylith/numeric/extended.h"
#include "raylith/numeric/number_format.h"
#include "raylith/physics/active_medium.h"
#include "raylith/physics/gain_relations.h"

namespace raylith {

// Supplies the rod length in cm, parsed from its edit box. Asked only for
// three-level media, and only at the point where the formula needs it, so a
// bad text fails there and never for four-level media.
using RodLengthSource = std::function<Extended()>;

// Stores rod.absorbed_pump_energy: what the medium must absorb to store
// rod.stored_energy (and, for three-level media, to bleach the rod's
// volume first).
void ComputeAbsorbedPumpEnergy(const ActiveMediumValues& medium, RodState& rod, const RodLengthSource& rod_length);

// The pump power, absorbed_pump_energy / tau_las, rounded to binary64; an
// overflow of that rounding raises EOverflow.
double AbsorbedPumpPower(const ActiveMediumValues& medium, const RodState& rod);

// The two captions: the energy, and the power (energy / tau_las), each with
// two significant digits and its unit.
std::string AbsorbedPumpEnergyCaption(const RodState& rod, const NumberFormatSettings& format);
std::string AbsorbedPumpPowerCaption(const ActiveMediumValues& medium, const RodState& rod,
                                     const NumberFormatSettings& format);

}  // namespace raylith

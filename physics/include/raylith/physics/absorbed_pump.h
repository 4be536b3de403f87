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

// The pump energy a three-level rod of that area and length (cm^2, cm)
// absorbs before it is transparent and begins to store: ion_density ions a
// cm^3, the transparency fraction of them raised by one photon hv_las each.
// Formed in extended precision and not rounded.
Extended BleachingEnergy(const ActiveMediumValues& medium, double rod_area, double rod_length);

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

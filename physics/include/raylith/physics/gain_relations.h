#pragma once

#include <string>
#include <string_view>

#include "raylith/numeric/extended.h"
#include "raylith/numeric/number_format.h"
#include "raylith/physics/active_medium.h"

namespace raylith {

// The working values of a rod (RodCalculation::RodValues). Every action
// stores each member before it reads it, so the edit boxes, not these
// values, carry the state.
struct RodState {
  double rod_diameter = 0;          // cm
  double rod_area = 0;              // cm^2
  double stored_energy = 0;         // J
  double gain_exponent = 0;         // ln(full gain)
  double absorbed_pump_energy = 0;  // J
};

// How the gain field shows the gain: the full gain itself, or, once that
// would be too large to read, its natural logarithm.
enum class GainForm { kFullGain, kLogarithm };

std::string_view GainFormCaption(GainForm form);

// Each operation below evaluates its formula left to right in extended
// precision and rounds once, at the store into its member of `rod`. When an
// operation fails, its member keeps its previous value; members stored
// earlier keep their new ones.

// Es = hv_las / sigma_las of the medium, J/cm^2.
double ComputeSaturationFluence(const ActiveMediumValues& medium);

// rod_area from rod_diameter, with 3.1415926 for pi.
void ComputeRodArea(RodState& rod);

// rod_diameter from rod_area.
void ComputeRodDiameter(RodState& rod);

// gain_exponent = stored_energy / Es / rod_area.
void ComputeGainExponent(RodState& rod, double saturation_fluence);

// The gain exponent ComputeGainExponent stores for these values, without
// storing it.
double GainExponentOf(double stored_energy, double saturation_fluence, double rod_area);

// From a full gain: gain_exponent takes the full gain, then its logarithm,
// then stored_energy = Es × gain_exponent × rod_area (three stores).
void ComputeStoredEnergy(RodState& rod, double saturation_fluence, Extended full_gain);

// From the logarithm of the full gain: gain_exponent takes it, then
// stored_energy follows as above (two stores).
void ComputeStoredEnergyFromExponent(RodState& rod, double saturation_fluence, Extended gain_exponent);

// The full-gain form while 82 > gain_exponent; a NaN raises EInvalidOp.
GainForm ChooseGainForm(double gain_exponent);

// The number text of the gain field in the given form.
std::string FormatGainValue(GainForm form, double gain_exponent, const NumberFormatSettings& format);

}  // namespace raylith

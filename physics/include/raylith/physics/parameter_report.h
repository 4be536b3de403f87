#pragma once

#include <array>
#include <string>

#include "raylith/numeric/number_format.h"
#include "raylith/physics/active_medium.h"

namespace raylith {

// Is = hv_las / sigma_las / tau_las, W/cm^2, in extended precision and
// rounded once: the number of the report's last line.
double SaturationIntensity(const ActiveMediumValues& medium);

// The eight lines of the parameter list: label, number, unit, with nothing
// between them, the numbers written in `format`.
std::array<std::string, 8> MediumParameterLines(const ActiveMediumValues& medium, const NumberFormatSettings& format);

// The numbers alone of the same eight lines, in the same order, for readers
// that know each line's unit.
std::array<std::string, 8> MediumParameterNumbers(const ActiveMediumValues& medium, const NumberFormatSettings& format);

}  // namespace raylith

#pragma once

#include <array>
#include <string>

#include "raylith/physics/active_medium.h"

namespace raylith {

// The eight lines of the parameter list: label, number, unit, with nothing
// between them. Formatted with the current decimal separator.
std::array<std::string, 8> MediumParameterLines(const ActiveMediumValues& medium);

}  // namespace raylith

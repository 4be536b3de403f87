#pragma once

#include "raylith/physics/active_medium.h"
#include "raylith/physics/gain_relations.h"
#include "raylith/physics/medium_list.h"

namespace raylith {

// Everything one rod's calculation reads and stores: the list it chooses
// its medium from, the medium it loaded last, and the rod's working values.
// Each calculation owns one, so two rods compute side by side, in one
// thread or in two, without touching each other.
struct RodCalculation {
  MediumList media;
  ActiveMediumValues ActiveMedium;  // zero until the first action loads a medium
  RodState RodValues;               // zero at start; each action stores before it reads
};

}  // namespace raylith

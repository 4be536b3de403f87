#pragma once

#include <cstdint>

#include "raylith/physics/medium_catalogue.h"
#include "raylith/physics/medium_list.h"

namespace raylith {

// The values a calculation computes with: a medium's constants and its
// derived photon energy.
struct ActiveMediumValues {
  double sigma_las = 0;
  double lambda_las = 0;
  double tau_las = 0;
  double lambda_pump = 0;
  double pump_loss = 0;
  double hv_las = 0;  // photon energy of the laser transition, J
  std::int32_t level_count = 0;
  double sigma_abs = 0;    // absorption cross-section at lambda_las, the medium's or its level count's
  double ion_density = 0;  // ions per cm^3 a three-level rod bleaches, the medium's or ruby's
};

// The values of one medium: its constants and the photon energy that
// follows from them. A medium that does not come from the catalogue gets
// its values here too, so that every digit shown for it follows exactly as
// for a catalogue entry with the same constants.
ActiveMediumValues MediumValues(const LaserMedium& entry);

// The values of the entry of `list` at a list index. Any index outside the
// list (nothing selected reads -1) gives the first entry's.
ActiveMediumValues MediumValuesAt(const MediumList& list, std::int32_t item_index);

}  // namespace raylith

#pragma once

#include <cstdint>

#include "raylith/physics/medium_catalogue.h"

namespace raylith {

// The medium that the last action loaded, with its derived photon energy.
struct ActiveMediumValues {
  double sigma_las = 0;
  double lambda_las = 0;
  double tau_las = 0;
  double lambda_pump = 0;
  double pump_loss = 0;
  double hv_las = 0;  // photon energy of the laser transition, J
  std::int32_t level_count = 0;
};

// Zero until the first action; written only by the first step of each
// action of a RodScreen (the window's and raylith-calc's), and by tests.
extern ActiveMediumValues ActiveMedium;

// The values of one medium: its constants and the photon energy that
// follows from them. A medium that does not come from the catalogue gets
// its values here too, so that every digit shown for it follows exactly as
// for a catalogue entry with the same constants.
ActiveMediumValues MediumValues(const LaserMedium& entry);

// The values of the entry of MediumList at a list index. Any index outside
// the list (nothing selected reads -1) loads the first entry.
ActiveMediumValues LoadMedium(std::int32_t item_index);

}  // namespace raylith

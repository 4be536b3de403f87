#pragma once

namespace raylith {

// The rod the window shows before anything is typed. The edit boxes write
// these numbers with the locale's separator, so the first action can read
// them back in any locale.
struct StartingRod {
  double rod_diameter = 0.5;
  double rod_area = 0.1963;
  double stored_energy = 1;
  double full_gain = 1;
  double rod_length = 10;
};

inline constexpr StartingRod kStartingRod{};

}  // namespace raylith

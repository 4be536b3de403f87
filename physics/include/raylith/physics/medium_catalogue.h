#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace raylith {

// One gain medium: its spectroscopic and pump constants. Lengths of light in
// metres, cross-sections in cm^2, times in seconds.
struct LaserMedium {
  std::string_view list_text;
  double sigma_las;          // cross-section of the laser transition
  double lambda_las;         // laser wavelength
  double tau_las;            // lifetime of the upper laser level
  double lambda_pump;        // pump wavelength
  double pump_loss;          // fraction of the absorbed pump energy that is lost
  std::int32_t level_count;  // 4, or 3 for media that need the rod length
};

// A three-level medium's lower laser level is the ground state: the rod
// must be pumped past half its ions before it stores anything, and each
// emission costs two units of inversion.
constexpr bool IsThreeLevel(std::int32_t level_count) { return level_count == 3; }

// The media in the order of the drop-down list. Its size is the table's own:
// every count and range that the programs show is taken from it.
extern const std::span<const LaserMedium> MediumCatalogue;

}  // namespace raylith

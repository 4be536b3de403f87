#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "raylith/physics/medium_catalogue.h"
#include "raylith/physics/medium_list.h"

namespace raylith {

// A gain medium that a user added in a media file. The constants have the
// units and meanings of the catalogue's: cross-section in cm^2, wavelengths
// in m, lifetime in s.
struct UserMedium {
  std::string name;  // the list text
  double sigma_las = 0;
  double lambda_las = 0;
  double tau_las = 0;
  double lambda_pump = 0;
  double pump_loss = 0.2;
  std::int32_t level_count = 4;
  std::optional<double> sigma_abs;    // cm^2, three-level media only; empty: sigma_las
  std::optional<double> ion_density;  // cm^-3, for the three-level pump; empty: ruby's
  std::string source;                 // where the values come from; empty when not given
};

// Limits of a media file.
inline constexpr std::size_t kMediaFileMaxBytes = std::size_t{1} << 20;  // 1 MiB
inline constexpr std::size_t kMediaFileMaxMedia = 1000;
inline constexpr std::size_t kMediumNameMaxCharacters = 60;

// The medium as a catalogue entry, for MediumValues: the photon energy, the
// report, Es, the gain and the pump then follow exactly as for a built-in
// entry with the same constants. The list text views `medium.name`, so the
// entry must not outlive the medium.
LaserMedium AsCatalogueEntry(const UserMedium& medium);

// The built-in media, then these in their order, each with its source: the
// list the window shows and raylith-calc counts.
MediumList MediumListWith(std::span<const UserMedium> media);

}  // namespace raylith

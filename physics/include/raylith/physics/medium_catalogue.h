#pragma once

#include <cstdint>
#include <optional>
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
  // Absorption cross-section at the laser wavelength; without it the level
  // count's own (DefaultAbsorptionCrossSection), as every built-in entry.
  std::optional<double> sigma_abs{};
  // Active ions per cm^3 that a three-level rod bleaches; without it ruby's.
  std::optional<double> ion_density{};
};

// A three-level medium's lower laser level is the ground state: the rod
// must be pumped past half its ions before it stores anything, and each
// emission costs two units of inversion.
constexpr bool IsThreeLevel(std::int32_t level_count) { return level_count == 3; }

namespace catalogue_detail {

// In the header, not in a source file, so that what follows from the texts
// (the width of raylith-calc's medium column) is worked out when compiling.
inline constexpr LaserMedium kMedia[] = {
    // list text              sigma_las  lambda_las tau_las  lambda_pump pump_loss levels
    {"YAG:Nd (Good Quality)", 8.8e-19, 1.064e-6, 2.5e-4, 8.08e-7, 0.2, 4},
    {"YAG:Nd @1.3 um", 1.5e-19, 1.338e-6, 2.5e-4, 8.08e-7, 0.2, 4},
    {"Nd Glass (Silicate)", 1.3e-20, 1.06e-6, 4e-4, 8.08e-7, 0.2, 4},
    {"Nd Glass (Phosphate)", 3.6e-20, 1.055e-6, 2.5e-4, 8.08e-7, 0.2, 4},
    {"Ruby (Al2O3:Cr)", 2.5e-20, 6.94e-7, 3e-3, 5.5e-7, 0.2, 3},
    {"LISAF:Cr", 4.8e-20, 8.5e-7, 6.7e-5, 6.4e-7, 0.2, 4},
    {"LICAF:Cr", 1.3e-20, 7.63e-7, 1.7e-4, 5.3e-7, 0.2, 4},
    {"LISGaF:Cr", 3.3e-20, 8.35e-7, 8.8e-5, 6.3e-7, 0.2, 4},
    {"Rhodamine 6G", 2.2e-16, 5.75e-7, 4e-9, 5.35e-7, 0.01, 4},
    {"CO2 @ 760 torr", 2e-19, 1.06e-5, 2e-6, 3.4e-6, 0.2, 4},
    {"CO2 @ 60 torr", 3e-18, 1.06e-5, 2e-5, 3.4e-6, 0.2, 4},
    {"N2 @ 760 torr", 2e-14, 3.37e-7, 2e-9, 1e-7, 0.01, 4},
    {"N2 @ 20 torr", 4e-13, 3.37e-7, 1e-8, 1e-7, 0.01, 4},
    {"Cu vapour @510 nm", 8.6e-14, 5.1e-7, 1e-7, 2e-7, 0.2, 4},
    {"Cu vapour @578 nm", 1.25e-13, 5.78e-7, 1e-7, 2e-7, 0.2, 4},
    {"YLF:Nd || @1.06um", 1.8e-19, 1.047e-6, 4.85e-4, 8.08e-7, 0.2, 4},
    {"YLF:Nd _|_ @1.06 um", 1.2e-19, 1.053e-6, 4.85e-4, 8.08e-7, 0.2, 4},
    {"YLF:Nd @1.3 um", 2.2e-20, 1.3e-6, 4.85e-4, 8.08e-7, 0.2, 4},
    {"GSGG:Cr:Nd @1.06 um", 1.5e-19, 1.061e-6, 2.5e-4, 8.08e-7, 0.2, 4},
};

}  // namespace catalogue_detail

// The media in the order of the drop-down list. Its size is the table's own:
// every count and range that the programs show is taken from it.
inline constexpr std::span<const LaserMedium> MediumCatalogue = catalogue_detail::kMedia;

}  // namespace raylith

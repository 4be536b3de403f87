#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "raylith/physics/medium_catalogue.h"
#include "raylith/physics/reabsorption.h"
#include "raylith/screen/quantity_table.h"

namespace raylith {

struct MediumQuantity {
  Quantity quantity;
  // The constant as the list's entry holds it; null for what the list
  // gives beside the entry (its position, its text, its source).
  std::optional<double> (*constant)(const LaserMedium&) = nullptr;
  // What Python's documentation says of it, before its unit.
  std::string_view note = {};
  // For a constant the entry may leave to its default: the constant whose
  // origin this column names, "own" or "default".
  std::optional<double> LaserMedium::*origin_of = nullptr;
};

inline constexpr std::size_t kMediumQuantityCount = 13;

// "own" for a value the medium gives, "default" for the one used in its place.
constexpr std::string_view OriginOf(const std::optional<double>& own) { return own ? "own" : "default"; }

// The media list's quantities, in the order of raylith-calc media's
// columns; `source`, the column shown only with the user's media, before
// the constants that came after it, which scripts read by position.
// A function, not an array object, which the compiler would put in
// writable data.
constexpr std::array<MediumQuantity, kMediumQuantityCount> MediumQuantities() {
  using enum QuantityForm;
  using M = const LaserMedium&;
  return {{
      {{"position", "no", "", kWholeNumber}},
      {{"medium", "medium", "", kText}},
      {{"sigma_las", "sigma_las", "cm^2"},
       [](M m) -> std::optional<double> { return m.sigma_las; },
       "Cross-section of the laser transition"},
      {{"lambda_las", "lambda_las", "m"},
       [](M m) -> std::optional<double> { return m.lambda_las; },
       "Laser wavelength"},
      {{"tau_las", "tau_las", "s"},
       [](M m) -> std::optional<double> { return m.tau_las; },
       "Lifetime of the upper laser level"},
      {{"lambda_pump", "lambda_pump", "m"},
       [](M m) -> std::optional<double> { return m.lambda_pump; },
       "Pump wavelength"},
      {{"pump_loss", "pump_loss", ""},
       [](M m) -> std::optional<double> { return m.pump_loss; },
       "Fraction of the absorbed pump energy that is lost, 0 to 1"},
      {{"level_count", "levels", "", kWholeNumber},
       [](M m) -> std::optional<double> { return m.level_count; },
       "4, or 3 for a three-level medium (ruby), whose pump needs the rod length"},
      {{"source", "source", "", kText}},
      // The values in use, and whether they are the medium's own or the
      // default that stands in for them.
      {{"sigma_abs", "sigma_abs", "cm^2"},
       [](M m) -> std::optional<double> {
         return m.sigma_abs.value_or(DefaultAbsorptionCrossSection(m.sigma_las, m.level_count));
       },
       "Absorption cross-section at the laser wavelength: the medium's own, else 0 for four levels and sigma_las "
       "for three"},
      {{"sigma_abs_from", "from", "", kText},
       nullptr,
       "'own' where the medium gives sigma_abs, 'default' where the "
       "default stands in",
       &LaserMedium::sigma_abs},
      {{"ion_density", "ion_density", "cm^-3"},
       [](M m) -> std::optional<double> { return m.ion_density.value_or(kRubyIonDensity); },
       "Active ions per cm^3 that a three-level rod bleaches: the medium's own, else ruby's 2.25e19"},
      {{"ion_density_from", "from", "", kText},
       nullptr,
       "'own' where the medium gives ion_density, 'default' where "
       "the default stands in",
       &LaserMedium::ion_density},
  }};
}

static_assert(KeysAreUnique(MediumQuantities()));

}  // namespace raylith

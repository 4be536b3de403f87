#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "raylith/physics/medium_catalogue.h"
#include "raylith/screen/quantity_table.h"

namespace raylith {

struct MediumQuantity {
  Quantity quantity;
  // The constant as the list's entry holds it; null for what the list
  // gives beside the entry (its position, its text, its source).
  std::optional<double> (*constant)(const LaserMedium&) = nullptr;
  // What Python's documentation says of it, before its unit.
  std::string_view note = {};
};

inline constexpr std::size_t kMediumQuantityCount = 9;

// The media list's quantities, in the order of raylith-calc media's
// columns; `source` last, as the column shown only with the user's media.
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
  }};
}

static_assert(KeysAreUnique(MediumQuantities()));

}  // namespace raylith

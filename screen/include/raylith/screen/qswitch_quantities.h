#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "raylith/physics/q_switched_laser.h"
#include "raylith/screen/quantity_table.h"

namespace raylith {

// One Q-switched run as its table reads it: the resonator as given, the
// pulse, and the two values of the rod that the pulse does not carry.
struct QSwitchOutcome {
  QSwitchResonator resonator;
  QSwitchedPulse pulse;
  double saturation_fluence = 0;  // Fsat = Es / γ, J/cm^2, as the amplifier shows it
  double gain_exponent = 0;       // g0
};

// Where the Q-switched laser's window shows a quantity: in the box of the
// main window's rod, among the results (one as a percentage), beside the
// result it is the optimum of, or not at all.
enum class QSwitchWindowRow : std::uint8_t { kNone, kRod, kResult, kResultInPercent, kOptimum, kOptimumInPercent };

struct QSwitchQuantity {
  Quantity quantity;
  // The quantity as a run gives it; null for what a row takes rather than
  // computes (the medium, the rod's texts).
  std::optional<double> (*result)(const QSwitchOutcome&) = nullptr;
  QSwitchWindowRow window = QSwitchWindowRow::kNone;
  // Its place among the fields of Python's raylith.QSwitchedPulse; -1 where
  // Python has no such field.
  std::int8_t python_place = -1;
  // What Python's documentation says of it beside its unit.
  std::string_view note = {};
};

inline constexpr std::size_t kQSwitchQuantityCount = 26;

// The Q-switched laser's quantities, in the order of raylith-calc qswitch's
// columns: the rod's as amplify writes them, then the resonator and the
// pulse; each row ends in an `error` field besides. A function, not an
// array object: the compiler puts such an object in writable data, and the
// libraries below the window hold none.
constexpr std::array<QSwitchQuantity, kQSwitchQuantityCount> QSwitchQuantities() {
  using enum QuantityForm;
  using enum QSwitchWindowRow;
  using O = const QSwitchOutcome&;
  return {{
      {{"position", "no", "", kWholeNumber}},
      {{"medium", "medium", "", kText, "laser medium"}, nullptr, kRod},
      {{"diameter", "diameter", "cm"}},
      {{"area", "area", "cm^2", kNumber, "rod section area"}, nullptr, kRod},
      {{"stored_energy", "stored energy", "J", kNumber, "stored energy"}, nullptr, kRod},
      {{"saturation_fluence", "Fsat", "J/cm^2"},
       [](O o) -> std::optional<double> { return o.saturation_fluence; },
       kNone,
       0,
       "Es / gamma"},
      {{"ln_small_signal_gain", "ln(small-signal gain)", "", kNumber, "small-signal gain exponent g0"},
       [](O o) -> std::optional<double> { return o.gain_exponent; },
       kRod,
       1},
      {{"gamma", "gamma", "", kNumber, "γ (inversion lost per emission)"},
       [](O o) -> std::optional<double> { return o.pulse.inversion_loss_per_emission; },
       kRod,
       2,
       "1 + sigma_abs / sigma_las"},
      {{"loss", "loss", ""},
       [](O o) -> std::optional<double> { return o.resonator.loss; },
       kNone,
       3,
       "fraction lost per round trip apart from the coupler"},
      {{"reflectivity", "R", "", kNumber, "output coupler reflectivity"},
       [](O o) -> std::optional<double> { return o.pulse.reflectivity; },
       kResult,
       4,
       "the coupler computed with: as given, or the optimum"},
      {{"cavity_length", "optical length", "cm"},
       [](O o) -> std::optional<double> { return o.resonator.optical_length; },
       kNone,
       5},
      {{"threshold_ratio", "r", "", kNumber, "threshold ratio r"},
       [](O o) -> std::optional<double> { return o.pulse.threshold_ratio; },
       kResult,
       6,
       "2 g0 / (ln(1/R) + L); a pulse where r > 1"},
      {{"energy_utilisation", "eta_E", "", kNumber, "energy utilisation η_E"},
       [](O o) -> std::optional<double> { return o.pulse.energy_utilisation; },
       kResult,
       7,
       "the share of the inversion above threshold the pulse takes"},
      {{"output_energy", "output", "J", kNumber, "output energy"},
       [](O o) -> std::optional<double> { return o.pulse.output_energy; },
       kResult,
       8},
      {{"extraction_efficiency", "efficiency", "", kNumber, "extraction efficiency"},
       [](O o) -> std::optional<double> { return o.pulse.extraction_efficiency; },
       kResultInPercent,
       9,
       "output / (stored / gamma)"},
      {{"peak_power", "peak power", "W", kNumber, "peak power"},
       [](O o) -> std::optional<double> { return o.pulse.peak_power; },
       kResult,
       10},
      {{"pulse_width_ns", "width", "ns", kNumber, "pulse width (output / peak)"},
       [](O o) { return o.pulse.pulse_width_ns; },
       kResult,
       11,
       "output / peak power; NaN below threshold"},
      {{"photon_lifetime_ns", "photon lifetime", "ns", kNumber, "photon lifetime"},
       [](O o) -> std::optional<double> { return o.pulse.photon_lifetime_ns; },
       kResult,
       12},
      {{"round_trip_time_ns", "round trip", "ns", kNumber, "round-trip time"},
       [](O o) -> std::optional<double> { return o.pulse.round_trip_time_ns; },
       kResult,
       13},
      {{"output_fluence", "output fluence", "J/cm^2", kNumber, "output fluence"},
       [](O o) -> std::optional<double> { return o.pulse.output_fluence; },
       kResult,
       14},
      {{"z", "z", "", kNumber, "z = 2 g0 / L"},
       [](O o) -> std::optional<double> { return o.pulse.z; },
       kResult,
       15,
       "2 g0 / L; some coupler gives a pulse where z > 1"},
      {{"optimum_reflectivity", "R opt", "", kNumber, "optimum"},
       [](O o) { return o.pulse.optimum_reflectivity; },
       kOptimum,
       16,
       "NaN where z <= 1"},
      {{"optimum_output_energy", "output opt", "J", kNumber, "optimum"},
       [](O o) { return o.pulse.optimum_output_energy; },
       kOptimum,
       17},
      {{"optimum_extraction_efficiency", "efficiency opt", "", kNumber, "optimum"},
       [](O o) { return o.pulse.optimum_extraction_efficiency; },
       kOptimumInPercent,
       18},
      {{"optimum_peak_power", "peak power opt", "W", kNumber, "optimum"},
       [](O o) { return o.pulse.optimum_peak_power; },
       kOptimum,
       19},
      {{"optimum_pulse_width_ns", "width opt", "ns", kNumber, "optimum"},
       [](O o) { return o.pulse.optimum_pulse_width_ns; },
       kOptimum,
       20},
  }};
}

static_assert(KeysAreUnique(QSwitchQuantities()));
static_assert(PlacesAreAPermutation(QSwitchQuantities(), [](const QSwitchQuantity& q) { return q.python_place; }));

consteval std::size_t QSwitchIndex(std::string_view key) { return IndexOfKey(QSwitchQuantities(), key); }

// The texts of one row, by the entries of QSwitchQuantities.
using QSwitchTexts = std::array<QuantityText, kQSwitchQuantityCount>;

// The columns of the pulse against time (raylith-calc qswitch --pulse): the
// row's rod and resonator as QSwitchQuantities names them, then a point of
// the curve. The first kQSwitchCurveShared are entries of QSwitchQuantities.
inline constexpr std::size_t kQSwitchCurveShared = 8;
constexpr std::array<std::string_view, kQSwitchCurveShared> QSwitchCurveSharedKeys() {
  return {"position", "medium", "diameter", "area", "stored_energy", "loss", "reflectivity", "cavity_length"};
}
constexpr std::array<Quantity, kQSwitchCurveShared + 2> QSwitchCurveQuantities() {
  std::array<Quantity, kQSwitchCurveShared + 2> quantities{};
  for (std::size_t i = 0; i < kQSwitchCurveShared; ++i)
    quantities[i] = QSwitchQuantities()[IndexOfKey(QSwitchQuantities(), QSwitchCurveSharedKeys()[i])].quantity;
  quantities[kQSwitchCurveShared] = {"time_ns", "time", "ns"};
  quantities[kQSwitchCurveShared + 1] = {"power", "power", "W"};
  return quantities;
}
static_assert(KeysAreUnique(QSwitchCurveQuantities()));

}  // namespace raylith

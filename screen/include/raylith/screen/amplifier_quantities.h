#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "raylith/physics/shaped_amplification.h"
#include "raylith/screen/quantity_table.h"

namespace raylith {

// Where the amplifier window shows a quantity: in the box of the main
// window's rod, among the results (one of them as a percentage), or not
// at all (a row's own value, or one the window shows elsewhere).
enum class AmplifierWindowRow : std::uint8_t { kNone, kRod, kResult, kResultInPercent };

struct AmplifierQuantity {
  Quantity quantity;
  // The quantity as a run gives it; null for what a row takes rather than
  // computes (the medium, the rod's texts, the pulse, the pass's number).
  std::optional<double> (*result)(const ShapedAmplification&) = nullptr;
  AmplifierWindowRow window = AmplifierWindowRow::kNone;
  // Its place among the fields of Python's raylith.Amplification, which
  // keep an order of their own; -1 where Python has no such field.
  std::int8_t python_place = -1;
  // What Python's documentation says of it beside its unit.
  std::string_view note = {};
};

inline constexpr std::size_t kAmplifierQuantityCount = 29;

// The amplifier's quantities, in the order of raylith-calc amplify's
// columns; each row ends in an `error` field besides. A function, not an
// array object: the compiler puts such an object in writable data, and the
// libraries below the window hold none.
constexpr std::array<AmplifierQuantity, kAmplifierQuantityCount> AmplifierQuantities() {
  using enum QuantityForm;
  using enum AmplifierWindowRow;
  using R = const ShapedAmplification&;
  return {{
      {{"position", "no", "", kWholeNumber}},
      {{"medium", "medium", "", kText, "laser medium"}, nullptr, kRod},
      {{"diameter", "diameter", "cm"}},
      {{"area", "area", "cm^2", kNumber, "rod section area"}, nullptr, kRod},
      {{"stored_energy", "stored energy", "J", kNumber, "stored energy"}, nullptr, kRod},
      {{"saturation_fluence", "Fsat", "J/cm^2", kNumber, "saturation fluence Fsat = Es / γ"},
       [](R r) -> std::optional<double> { return r.run.saturation_fluence; },
       kRod,
       8},
      {{"ln_small_signal_gain", "ln(small-signal gain)", "", kNumber, "small-signal gain exponent g0"},
       [](R r) -> std::optional<double> { return r.run.small_signal_gain_exponent; },
       kRod,
       9},
      {{"input_energy", "input", "J"}, [](R r) -> std::optional<double> { return r.run.input_energy; }},
      {{"passes", "passes", "", kWholeNumber}},
      {{"transmission", "transmission", ""}},
      {{"pass", "pass", "", kWholeNumber}},
      {{"output_energy", "output", "J", kNumber, "output energy"},
       [](R r) -> std::optional<double> { return r.run.output_energy; },
       kResult,
       0},
      {{"energy_gain", "energy gain", "", kNumber, "energy gain"},
       [](R r) { return r.run.energy_gain; },
       kResult,
       1,
       "output / input; NaN for no input"},
      {{"extracted_energy", "extracted", "J", kNumber, "extracted energy"},
       [](R r) -> std::optional<double> { return r.run.extracted_energy; },
       kResult,
       2},
      {{"extraction_efficiency", "efficiency", "", kNumber, "extraction efficiency"},
       [](R r) { return r.run.extraction_efficiency; },
       kResultInPercent,
       3,
       "extracted / available; NaN for a rod that stores nothing"},
      {{"stored_energy_left", "stored left", "J", kNumber, "stored energy left"},
       [](R r) -> std::optional<double> { return r.run.stored_energy_left; },
       kResult,
       4},
      {{"ln_gain_left", "ln(gain) left", "", kNumber, "ln(gain) left"},
       [](R r) -> std::optional<double> { return r.run.gain_exponent_left; },
       kResult,
       5},
      {{"input_fluence", "input fluence", "J/cm^2", kNumber, "input fluence"},
       [](R r) -> std::optional<double> { return r.run.input_fluence; },
       kResult,
       6},
      {{"output_fluence", "output fluence", "J/cm^2", kNumber, "output fluence"},
       [](R r) -> std::optional<double> { return r.run.output_fluence; },
       kResult,
       7},
      {{"lost_energy", "lost", "J"},
       [](R r) -> std::optional<double> { return r.run.lost_energy; },
       kNone,
       11,
       "what the transmission took out between passes"},
      {{"gamma", "gamma", "", kNumber, "γ (inversion lost per emission)"},
       [](R r) -> std::optional<double> { return r.run.inversion_loss_per_emission; },
       kRod,
       10,
       "the inversion one emission removes: 1 + sigma_abs / sigma_las"},
      // What a pulse shaped in time, a Gaussian beam or a damage fluence
      // adds; after today's columns, which keep their places.
      {{"input_peak_power", "input peak power", "W", kNumber, "input peak power"},
       [](R r) { return r.input_peak_power; },
       kResult,
       12,
       "a pulse shaped in time; NaN for a flat one"},
      {{"output_peak_power", "output peak power", "W", kNumber, "output peak power"},
       [](R r) { return r.output_peak_power; },
       kResult,
       13,
       "a pulse shaped in time through a flat beam; NaN otherwise"},
      {{"peak_shift_ns", "peak shift", "ns", kNumber, "peak shift"},
       [](R r) { return r.peak_shift_ns; },
       kResult,
       14,
       "the output's peak time minus the input's: negative when saturation advances the pulse"},
      {{"output_width_ns", "output width", "ns", kNumber, "output width (FWHM)"},
       [](R r) { return r.output_width_ns; },
       kResult,
       15,
       "the output's full width at half maximum; as output_peak_power"},
      {{"input_peak_fluence", "input peak fluence", "J/cm^2", kNumber, "input peak fluence"},
       [](R r) { return r.input_peak_fluence; },
       kResult,
       16,
       "the first pass's, on the axis of a Gaussian beam"},
      {{"peak_fluence", "peak fluence", "J/cm^2", kNumber, "peak fluence"},
       [](R r) { return r.peak_fluence; },
       kResult,
       17,
       "the highest over the passes, on the axis of a Gaussian beam"},
      {{"clipped_energy", "clipped", "J", kNumber, "clipped energy"},
       [](R r) { return r.clipped_energy; },
       kResult,
       18,
       "a Gaussian beam's input beyond the rod's radius; NaN for a flat beam"},
      {{"damage_ratio", "damage ratio", "", kNumber, "damage ratio"},
       [](R r) { return r.damage_ratio; },
       kResult,
       19,
       "peak fluence over the damage fluence (√ width rule where both widths are given); NaN without one"},
  }};
}

static_assert(KeysAreUnique(AmplifierQuantities()));
static_assert(PlacesAreAPermutation(AmplifierQuantities(), [](const AmplifierQuantity& q) { return q.python_place; }));

// The entry of a key, for the few quantities a row fills itself.
consteval std::size_t AmplifierIndex(std::string_view key) { return IndexOfKey(AmplifierQuantities(), key); }

// The output pulse's rows (raylith-calc amplify --pulse), one a point of
// time; the time on the input's clock, centred on its peak.
constexpr std::array<Quantity, 3> PowerCurveQuantities() {
  return {{
      {"time_ns", "time", "ns", QuantityForm::kNumber, "time"},
      {"input_power", "input power", "W", QuantityForm::kNumber, "input power"},
      {"output_power", "output power", "W", QuantityForm::kNumber, "output power"},
  }};
}
static_assert(KeysAreUnique(PowerCurveQuantities()));

// The texts of one row of the amplifier, by the entries of
// AmplifierQuantities.
using AmplifierTexts = std::array<QuantityText, kAmplifierQuantityCount>;

}  // namespace raylith

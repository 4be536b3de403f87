#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "raylith/physics/rod_calculation.h"
#include "raylith/screen/quantity_table.h"
#include "raylith/screen/rod_screen.h"

namespace raylith {

struct RodQuantity {
  Quantity quantity;
  // The window's text of it; null for what is no box's (the row's
  // position and medium, the gain exponent behind the gain box).
  std::string RodScreen::*text = nullptr;
  // The window writes the unit into the text itself ("29 J", the pump's
  // captions): raylith-calc's text table shows the text as it is, under a
  // heading without the unit, and its csv and json write the number alone.
  bool text_holds_unit = false;
  // A column of raylith-calc rod.
  bool calc_column = true;
  // The binary64 value the rod stores, for Python; null where Python has
  // no number of it. It may throw the window's arithmetic faults.
  double (*number)(const RodCalculation&) = nullptr;
  // Its places among Python's raylith.Rod numbers and among its texts,
  // which keep orders of their own; -1 for none.
  std::int8_t python_number = -1;
  std::int8_t python_text = -1;
  // What Python's documentation says of it beside its unit.
  std::string_view note = {};
};

// The full gain behind the gain box's full-gain form, rounded once; beyond
// binary64 it is infinite, whatever form the box shows it in.
double FullGainOf(const RodCalculation& rod);
double AbsorbedPumpPowerOf(const RodCalculation& rod);

inline constexpr std::size_t kRodQuantityCount = 11;

// The rod's quantities, raylith-calc rod's columns in their order; a row
// ends in an `error` field besides. A function, not an array object, which
// the compiler would put in writable data.
constexpr std::array<RodQuantity, kRodQuantityCount> RodQuantities() {
  using enum QuantityForm;
  using C = const RodCalculation&;
  return {{
      {{"position", "no", "", kWholeNumber}},
      {{"medium", "medium", "", kText}},
      {{"diameter", "diameter", "cm"},
       &RodScreen::diameter,
       false,
       true,
       [](C c) { return c.RodValues.rod_diameter; },
       0,
       0},
      {{"area", "area", "cm^2"}, &RodScreen::area, false, true, [](C c) { return c.RodValues.rod_area; }, 1, 1},
      {{"stored_energy", "stored energy", "J"},
       &RodScreen::stored_energy,
       false,
       true,
       [](C c) { return c.RodValues.stored_energy; },
       2,
       2},
      {{"gain_caption", "gain shown as", "", kText}, &RodScreen::gain_caption, false, true, nullptr, -1, 3},
      {{"ln_gain", "ln gain", ""},
       nullptr,
       false,
       false,
       [](C c) { return c.RodValues.gain_exponent; },
       3,
       -1,
       "the gain exponent, ln of the full gain"},
      {{"gain", "gain", ""},
       &RodScreen::gain,
       false,
       true,
       FullGainOf,
       4,
       4,
       "the full gain, infinite beyond binary64"},
      {{"absorbed_pump_energy", "pump energy", "J"},
       &RodScreen::pump_energy,
       true,
       true,
       [](C c) { return c.RodValues.absorbed_pump_energy; },
       5,
       6},
      {{"absorbed_pump_power", "pump power", "W"}, &RodScreen::pump_power, true, true, AbsorbedPumpPowerOf, 6, 7},
      {{"rod_length", "rod length", "cm"}, &RodScreen::rod_length, false, true, nullptr, -1, 5},
  }};
}

static_assert(KeysAreUnique(RodQuantities()));
static_assert(PlacesAreAPermutation(RodQuantities(), [](const RodQuantity& q) { return q.python_number; }));
static_assert(PlacesAreAPermutation(RodQuantities(), [](const RodQuantity& q) { return q.python_text; }));

inline constexpr std::size_t kRodColumnCount = 10;

// raylith-calc rod's columns: the quantities it writes, a pump caption's
// unit left to its text.
constexpr std::array<Quantity, kRodColumnCount> RodColumns() {
  std::array<Quantity, kRodColumnCount> columns{};
  std::size_t c = 0;
  for (const RodQuantity& q : RodQuantities()) {
    if (!q.calc_column) continue;
    columns.at(c) = q.quantity;
    if (q.text_holds_unit) columns.at(c).unit = {};
    ++c;
  }
  if (c != kRodColumnCount) throw std::logic_error("kRodColumnCount is not the count of the rod's columns");
  return columns;
}

}  // namespace raylith

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace raylith {

// How a quantity's text is written: a number in the window's digits, a
// whole number that counts something (a position, passes), or a text. The
// first two are JSON numbers and stand to the right in a text table.
enum class QuantityForm : std::uint8_t { kNumber, kWholeNumber, kText };

// One quantity of a set, as every program that shows the set names it.
struct Quantity {
  std::string_view key;        // the csv and json key, and the Python name
  std::string_view heading;    // raylith-calc's text table
  std::string_view unit = {};  // ASCII, as raylith-calc writes it ("J/cm^2"); empty for a pure number
  QuantityForm form = QuantityForm::kNumber;
  std::string_view caption = {};  // the window's, where the window shows the quantity

  constexpr bool IsNumber() const { return form != QuantityForm::kText; }
};

// A row of a table of quantities, each text absent where the row has none
// (json null, an empty csv field).
using QuantityText = std::optional<std::string>;

// The tables are arrays of entries that each hold a Quantity named
// `quantity`, with whatever else their set needs beside it, or arrays of
// Quantity alone.
template <class Entry, std::size_t kCount>
constexpr std::array<Quantity, kCount> QuantitiesOf(const std::array<Entry, kCount>& table) {
  std::array<Quantity, kCount> quantities{};
  for (std::size_t i = 0; i < kCount; ++i) quantities[i] = table[i].quantity;
  return quantities;
}

template <class Entry>
constexpr const Quantity& QuantityOfEntry(const Entry& entry) {
  if constexpr (std::is_same_v<Entry, Quantity>)
    return entry;
  else
    return entry.quantity;
}

// The index of the entry with this key: where it is a constant, an unknown
// key fails the compilation.
template <class Entry, std::size_t kCount>
constexpr std::size_t IndexOfKey(const std::array<Entry, kCount>& table, std::string_view key) {
  for (std::size_t i = 0; i < kCount; ++i)
    if (QuantityOfEntry(table[i]).key == key) return i;
  throw std::logic_error("no quantity of that key");
}

// Each key once: a key names one column of the csv and one Python field.
template <class Entry, std::size_t kCount>
constexpr bool KeysAreUnique(const std::array<Entry, kCount>& table) {
  for (std::size_t i = 0; i < kCount; ++i)
    for (std::size_t j = i + 1; j < kCount; ++j)
      if (QuantityOfEntry(table[i]).key == QuantityOfEntry(table[j]).key) return false;
  return true;
}

// The places a table gives its entries among some other list's (Python's
// fields, say, which keep an order of their own): each place from 0 to the
// count of placed entries once; -1 is no place.
template <class Entry, std::size_t kCount, class Place>
constexpr bool PlacesAreAPermutation(const std::array<Entry, kCount>& table, Place place) {
  std::size_t placed = 0;
  for (const Entry& entry : table) placed += place(entry) >= 0 ? 1 : 0;
  for (std::size_t p = 0; p < placed; ++p) {
    std::size_t found = 0;
    for (const Entry& entry : table) found += place(entry) == static_cast<int>(p) ? 1 : 0;
    if (found != 1) return false;
  }
  return true;
}

}  // namespace raylith

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "element_inputs.h"
#include "media_set.h"
#include "raylith/screen/amplifier_quantities.h"
#include "raylith/screen/qswitch_quantities.h"
#include "raylith/screen/rod_quantities.h"
#include "raylith/screen/shape_inputs.h"
#include "text_column.h"

namespace raylith::python {

// Why an element has no results.
enum class ElementFault : std::uint8_t {
  kNone,
  kInput,        // a value outside its range: raylith.InputError for a single call
  kComputation,  // the window's arithmetic fault: raylith.ComputationError
};

// An element that failed, with the message the command line's row would show.
struct FailedElement {
  std::size_t element;
  std::string message;
};

// What every batch gives besides its numbers: per element, whether and how
// it failed; a message only for the elements that failed, kept by the part
// of the split loop that met them, each part's in element order. Ten million
// elements that succeed cost a byte each, not a string each.
struct ElementErrors {
  std::vector<ElementFault> fault;
  std::vector<std::vector<FailedElement>> failed_by_part;

  void Start(std::size_t count, std::size_t parts) {
    fault.assign(count, ElementFault::kNone);
    failed_by_part.assign(parts, {});
  }
  // Called by part `part` only, so that parts need no lock.
  void Fail(std::size_t part, std::size_t element, ElementFault kind, std::string message) {
    fault[element] = kind;
    failed_by_part[part].push_back({element, std::move(message)});
  }
};

struct RodInputs {
  ElementInput diameter, area, stored_energy, gain, ln_gain, rod_length;
};

// raylith.Rod's numbers and texts: entries of RodQuantities in the order
// of their places there.
inline constexpr std::size_t kRodNumberCount = 7;
inline constexpr std::size_t kRodTextCount = 8;
static_assert(PlacedCount(RodQuantities(), [](const RodQuantity& q) { return q.python_number; }) == kRodNumberCount);
static_assert(PlacedCount(RodQuantities(), [](const RodQuantity& q) { return q.python_text; }) == kRodTextCount);
template <std::size_t kCount>
constexpr std::array<std::size_t, kCount> RodPlaces(std::int8_t RodQuantity::*place) {
  std::array<std::size_t, kCount> quantities{};
  const auto table = RodQuantities();
  for (std::size_t i = 0; i < table.size(); ++i)
    if (table[i].*place >= 0) quantities.at(static_cast<std::size_t>(table[i].*place)) = i;
  return quantities;
}
inline constexpr auto kRodNumbers = RodPlaces<kRodNumberCount>(&RodQuantity::python_number);
inline constexpr auto kRodTexts = RodPlaces<kRodTextCount>(&RodQuantity::python_text);

struct RodColumns {
  std::array<std::vector<double>, kRodNumberCount> numbers;  // by kRodNumbers
  ElementErrors errors;
};

// `count` rods, each typed as raylith-calc rod types its row; NaN where one fails.
RodColumns ComputeRods(const MediumEntry& medium, const RodInputs& inputs, std::size_t count);

// The window's texts of the same rods, typed again: by part of the split
// loop, in element order, parts[p][t] column t of part p. Made only when a
// script reads a text, since most never do and they cost more than the rods.
using RodTextParts = std::vector<std::array<TextColumn, kRodTextCount>>;  // by kRodTexts
RodTextParts ComputeRodTexts(const MediumEntry& medium, const RodInputs& inputs, std::size_t count);

// The Python names of the shape's arguments, by ShapeInput.
constexpr std::array<const char*, kShapeInputCount> ShapeArguments() {
  return {"pulse_shape", "pulse_width", "beam", "beam_radius", "damage_fluence", "damage_width"};
}

struct AmplifyInputs {
  ElementInput diameter, area, stored_energy, gain, ln_gain, input_energy, passes, transmission;
  // By ShapeInput: the pulse's shape and width, the beam and its radius,
  // the damage fluence and its width.
  std::array<ElementInput, kShapeInputCount> shape;
};

// raylith.Amplification's fields: the amplifier's results that Python has,
// in the order of their places there.
inline constexpr std::size_t kAmplifierFieldCount = 20;
static_assert(PlacedCount(AmplifierQuantities(), [](const AmplifierQuantity& q) { return q.python_place; }) ==
              kAmplifierFieldCount);
constexpr std::array<std::size_t, kAmplifierFieldCount> AmplifierFieldQuantities() {
  std::array<std::size_t, kAmplifierFieldCount> quantities{};
  const auto table = AmplifierQuantities();
  for (std::size_t i = 0; i < table.size(); ++i)
    if (table[i].python_place >= 0) quantities.at(static_cast<std::size_t>(table[i].python_place)) = i;
  return quantities;
}

// Element-major: with `each_pass_of` passes per element, row e · each_pass_of + k is pass k + 1 of element e.
struct AmplifierColumns {
  std::array<std::vector<double>, kAmplifierFieldCount> numbers;  // by AmplifierFieldQuantities
  ElementErrors errors;
};

// `count` pulses through `count` rods as raylith-calc amplify makes its
// rows; with each_pass_of > 0 (every element's passes), one row per pass.
AmplifierColumns ComputeAmplifiers(const MediumEntry& medium, const AmplifyInputs& inputs, std::size_t count,
                                   std::int32_t each_pass_of);

struct QSwitchInputs {
  ElementInput diameter, area, stored_energy, gain, ln_gain, loss, reflectivity, cavity_length;
};

// raylith.QSwitchedPulse's fields: the Q-switched laser's results that
// Python has, in the order of their places there.
inline constexpr std::size_t kQSwitchFieldCount = 21;
static_assert(PlacedCount(QSwitchQuantities(), [](const QSwitchQuantity& q) { return q.python_place; }) ==
              kQSwitchFieldCount);
constexpr std::array<std::size_t, kQSwitchFieldCount> QSwitchFieldQuantities() {
  std::array<std::size_t, kQSwitchFieldCount> quantities{};
  const auto table = QSwitchQuantities();
  for (std::size_t i = 0; i < table.size(); ++i)
    if (table[i].python_place >= 0) quantities.at(static_cast<std::size_t>(table[i].python_place)) = i;
  return quantities;
}

struct QSwitchColumns {
  std::array<std::vector<double>, kQSwitchFieldCount> numbers;  // by QSwitchFieldQuantities
  ElementErrors errors;
};

// `count` rods in `count` resonators as raylith-calc qswitch makes its rows.
QSwitchColumns ComputeQSwitches(const MediumEntry& medium, const QSwitchInputs& inputs, std::size_t count);

// The passes of an element, a whole number from 1 to kMostPasses; throws ArgumentError otherwise.
std::int32_t PassesAt(const ElementInput& passes, std::size_t element);

// Reads every text that is the same for all elements once, as raylith-calc
// reads its options before the first row: a text that is not a number is
// the call's error, not an element's.
void CheckSharedTexts(std::initializer_list<const ElementInput*> inputs);

}  // namespace raylith::python

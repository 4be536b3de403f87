#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "element_inputs.h"
#include "media_set.h"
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

// The floats of a rod, in the order of kRodNumberNames, and the window's texts in that of kRodTextNames.
inline constexpr std::array<const char*, 7> kRodNumberNames = {
    "diameter", "area", "stored_energy", "ln_gain", "gain", "absorbed_pump_energy", "absorbed_pump_power"};
inline constexpr std::array<const char*, 8> kRodTextNames = {
    "diameter", "area",       "stored_energy",        "gain_caption",
    "gain",     "rod_length", "absorbed_pump_energy", "absorbed_pump_power"};

struct RodColumns {
  std::array<std::vector<double>, kRodNumberNames.size()> numbers;
  ElementErrors errors;
};

// `count` rods, each typed as raylith-calc rod types its row; NaN where one fails.
RodColumns ComputeRods(const MediumEntry& medium, const RodInputs& inputs, std::size_t count);

// The window's texts of the same rods, typed again: by part of the split
// loop, in element order, parts[p][t] column t of part p. Made only when a
// script reads a text, since most never do and they cost more than the rods.
using RodTextParts = std::vector<std::array<TextColumn, kRodTextNames.size()>>;
RodTextParts ComputeRodTexts(const MediumEntry& medium, const RodInputs& inputs, std::size_t count);

struct AmplifyInputs {
  ElementInput diameter, area, stored_energy, gain, ln_gain, input_energy, passes, transmission;
};

inline constexpr std::array<const char*, 12> kAmplifierNames = {
    "output_energy", "energy_gain",   "extracted_energy", "extraction_efficiency", "stored_energy_left",
    "ln_gain_left",  "input_fluence", "output_fluence",   "saturation_fluence",    "ln_small_signal_gain",
    "gamma",         "lost_energy"};

// Element-major: with `each_pass_of` passes per element, row e · each_pass_of + k is pass k + 1 of element e.
struct AmplifierColumns {
  std::array<std::vector<double>, kAmplifierNames.size()> numbers;
  ElementErrors errors;
};

// `count` pulses through `count` rods as raylith-calc amplify makes its
// rows; with each_pass_of > 0 (every element's passes), one row per pass.
AmplifierColumns ComputeAmplifiers(const MediumEntry& medium, const AmplifyInputs& inputs, std::size_t count,
                                   std::int32_t each_pass_of);

// The passes of an element, a whole number from 1 to kMostPasses; throws ArgumentError otherwise.
std::int32_t PassesAt(const ElementInput& passes, std::size_t element);

// Reads every text that is the same for all elements once, as raylith-calc
// reads its options before the first row: a text that is not a number is
// the call's error, not an element's.
void CheckSharedTexts(std::initializer_list<const ElementInput*> inputs);

}  // namespace raylith::python

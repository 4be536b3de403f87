#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "element_inputs.h"
#include "raylith/physics/stored_rod.h"
#include "raylith/screen/rod_screen.h"

namespace raylith::python {

// The five rod arguments of a tool's call, the amplifier's or the
// Q-switched laser's: what a row types into the main window's boxes.
struct ToolRodArguments {
  const ElementInput& diameter;
  const ElementInput& area;
  const ElementInput& stored_energy;
  const ElementInput& gain;
  const ElementInput& ln_gain;
};

template <class Inputs>
ToolRodArguments ToolRodArgumentsOf(const Inputs& in) {
  return {in.diameter, in.area, in.stored_energy, in.gain, in.ln_gain};
}

// The rod a tool takes from an element, as raylith-calc's rows type it, or
// the message of the element's failure.
struct RodOutcome {
  std::optional<StoredRod> rod;
  std::string message;
};

RodOutcome RodAt(const RodScreen& starting, const ToolRodArguments& in, std::size_t element);

// Whether every element types the same rod, so that one row serves all.
bool RodIsShared(const ToolRodArguments& in);

}  // namespace raylith::python

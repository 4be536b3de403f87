/*
 * Builds one element's rod for the Q-switch batch from the five rod inputs, through the same row
 * computation the rod batch uses. A failed row, or a failure turning it into a stored rod, is
 * returned as an empty rod plus its message rather than thrown. RodIsShared tells the caller when
 * one rod can serve every element.
 */
#include "tool_rod_at.h"

#include <utility>

#include "raylith/numeric/errors.h"
#include "raylith/screen/reported_message.h"
#include "raylith/screen/rod_row.h"
#include "raylith/screen/tool_rod.h"

namespace raylith::python {

namespace {

void Enter(std::optional<std::string>& box, const ElementInput& input, std::size_t element) {
  // An input that is not given leaves its entry empty, as in the rod batch.
  if (input.Given()) box = input.TextAt(element);
}

}  // namespace

RodOutcome RodAt(const RodScreen& starting, const ToolRodArguments& in, std::size_t element) {
  RodEntries entries;
  Enter(entries.diameter, in.diameter, element);
  Enter(entries.area, in.area, element);
  Enter(entries.stored_energy, in.stored_energy, element);
  Enter(entries.gain, in.gain, element);
  Enter(entries.ln_gain, in.ln_gain, element);
  RodRow row = ComputeRodRow(starting, entries);
  // A failed row yields no rod, only its message.
  if (row.error) return {std::nullopt, std::move(*row.error)};
  try {
    // StoredRodOf may throw the engine's Exception, which becomes a reported message.
    return {StoredRodOf(row.screen), {}};
  } catch (const Exception& error) {
    return {std::nullopt, ReportedMessage(error.Message())};
  }
}

bool RodIsShared(const ToolRodArguments& in) {
  // Inputs that are not given count as shared, so no given rod inputs at all also means shared.
  for (const ElementInput* input : {&in.diameter, &in.area, &in.stored_energy, &in.gain, &in.ln_gain})
    if (input->Given() && !input->IsShared()) return false;
  return true;
}

}  // namespace raylith::python

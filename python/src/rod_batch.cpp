/*
 * Computes a batch of rods the way the window computes rod rows. Each element's texts are entered
 * into a row built from one starting screen, its displayed texts are packed into the part's text
 * columns, and its numbers go into float64 columns. Failures are recorded per element in the
 * message and fault vectors. CheckSharedTexts, which the Q-switch batch also uses, is defined
 * here.
 */
#include <cmath>
#include <limits>

#include "batches.h"
#include "raylith/numeric/errors.h"
#include "raylith/numeric/extended.h"
#include "raylith/screen/reported_message.h"
#include "raylith/screen/rod_row.h"
#include "split_loop.h"

namespace raylith::python {

namespace {

constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();
constexpr auto kRodTable = RodQuantities();

void Enter(std::optional<std::string>& box, const ElementInput& input, std::size_t element) {
  // An input that is not given leaves the box empty, like an empty field.
  if (input.Given()) box = input.TextAt(element);
}

}  // namespace

void CheckSharedTexts(std::initializer_list<const ElementInput*> inputs) {
  for (const ElementInput* input : inputs)
    if (input->Given() && input->IsShared()) ReadArgument(input->Name(), input->TextAt(0));
}

RodColumns ComputeRods(const MediumEntry& medium, const RodInputs& in, std::size_t count) {
  EstablishArithmeticMode();  // the shared texts are read on the calling thread
  CheckSharedTexts({&in.diameter, &in.area, &in.stored_energy, &in.gain, &in.ln_gain, &in.rod_length});
  RodColumns out;
  for (auto& column : out.numbers) column.assign(count, kNoValue);
  // One group of text columns per part, matching the part indices RunSplit passes to the body.
  out.text_parts.resize(PartsFor(count));
  out.errors.message.resize(count);
  out.errors.fault.assign(count, ElementFault::kNone);
  RodScreen starting = RodScreen::Starting(medium.list, kDecimalPointFormat, medium.index);
  starting.lists_parameters = false;  // no result shows the list
  RunSplit(count, [&](std::size_t part, std::size_t begin, std::size_t end) {
    auto& texts_of_part = out.text_parts[part];
    // Reserved on an estimate of 16 characters per text.
    for (TextColumn& column : texts_of_part) column.Reserve(end - begin, (end - begin) * 16);
    for (std::size_t e = begin; e < end; ++e) {
      RodEntries entries;
      Enter(entries.diameter, in.diameter, e);
      Enter(entries.area, in.area, e);
      Enter(entries.stored_energy, in.stored_energy, e);
      Enter(entries.gain, in.gain, e);
      Enter(entries.ln_gain, in.ln_gain, e);
      Enter(entries.rod_length, in.rod_length, e);
      RodRow row = ComputeRodRow(starting, entries);
      RodScreen& s = row.screen;
      // Texts are added even for rows that fail, so every column keeps exactly one text per
      // element in element order.
      for (std::size_t t = 0; t < kRodTexts.size(); ++t) texts_of_part[t].Add(s.*kRodTable[kRodTexts[t]].text);
      if (row.error) {
        out.errors.message[e] = std::move(*row.error);
        out.errors.fault[e] = ElementFault::kComputation;
        continue;
      }
      try {
        // Numbers are gathered first, so an exception part way through leaves all of this
        // element's columns NaN.
        std::array<double, kRodNumberCount> numbers{};
        for (std::size_t n = 0; n < numbers.size(); ++n) numbers[n] = kRodTable[kRodNumbers[n]].number(s.calculation);
        for (std::size_t n = 0; n < numbers.size(); ++n) out.numbers[n][e] = numbers[n];
      } catch (const Exception& error) {
        out.errors.message[e] = ReportedMessage(error.Message());
        out.errors.fault[e] = ElementFault::kComputation;
      }
    }
  });
  return out;
}

}  // namespace raylith::python

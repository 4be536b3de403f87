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
  if (input.Given()) box = input.TextAt(element);
}

}  // namespace

void CheckSharedTexts(std::initializer_list<const ElementInput*> inputs) {
  for (const ElementInput* input : inputs)
    if (input->Given() && input->IsShared()) ReadArgument(input->Name(), input->TextAt(0));
}

namespace {

// Types every element's rod as raylith-calc rod types its row and hands
// visit(part, element, row) each in turn, over the split loop.
template <class Visit>
void ForEachRodRow(const MediumEntry& medium, const RodInputs& in, std::size_t count, const Visit& visit) {
  EstablishArithmeticMode();  // the shared texts are read on the calling thread
  CheckSharedTexts({&in.diameter, &in.area, &in.stored_energy, &in.gain, &in.ln_gain, &in.rod_length});
  RodScreen starting = RodScreen::Starting(medium.list, kDecimalPointFormat, medium.index);
  starting.lists_parameters = false;  // no result shows the list
  RunSplit(count, [&](std::size_t part, std::size_t begin, std::size_t end) {
    for (std::size_t e = begin; e < end; ++e) {
      RodEntries entries;
      Enter(entries.diameter, in.diameter, e);
      Enter(entries.area, in.area, e);
      Enter(entries.stored_energy, in.stored_energy, e);
      Enter(entries.gain, in.gain, e);
      Enter(entries.ln_gain, in.ln_gain, e);
      Enter(entries.rod_length, in.rod_length, e);
      RodRow row = ComputeRodRow(starting, entries);
      visit(part, e, row);
    }
  });
}

}  // namespace

RodColumns ComputeRods(const MediumEntry& medium, const RodInputs& in, std::size_t count) {
  RodColumns out;
  for (auto& column : out.numbers) column.assign(count, kNoValue);
  out.errors.Start(count, PartsFor(count));
  ForEachRodRow(medium, in, count, [&](std::size_t part, std::size_t e, RodRow& row) {
    if (row.error) {
      out.errors.Fail(part, e, ElementFault::kComputation, std::move(*row.error));
      return;
    }
    const RodScreen& s = row.screen;
    try {
      std::array<double, kRodNumberCount> numbers{};
      for (std::size_t n = 0; n < numbers.size(); ++n) numbers[n] = kRodTable[kRodNumbers[n]].number(s.calculation);
      for (std::size_t n = 0; n < numbers.size(); ++n) out.numbers[n][e] = numbers[n];
    } catch (const Exception& error) {
      out.errors.Fail(part, e, ElementFault::kComputation, ReportedMessage(error.Message()));
    }
  });
  return out;
}

RodTextParts ComputeRodTexts(const MediumEntry& medium, const RodInputs& in, std::size_t count) {
  RodTextParts parts(PartsFor(count));
  ForEachRodRow(medium, in, count, [&](std::size_t part, std::size_t, RodRow& row) {
    auto& texts_of_part = parts[part];
    if (texts_of_part[0].size() == 0)
      for (TextColumn& column : texts_of_part)
        column.Reserve(count / parts.size() + 1, (count / parts.size() + 1) * 16);
    const RodScreen& s = row.screen;
    for (std::size_t t = 0; t < kRodTexts.size(); ++t) texts_of_part[t].Add(s.*kRodTable[kRodTexts[t]].text);
  });
  return parts;
}

}  // namespace raylith::python

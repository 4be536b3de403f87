/*
 * Computes a batch of Q-switched pulses. For each element it builds a rod from the rod inputs and
 * a resonator from loss, reflectivity and cavity length, then spreads the pulse fields over one
 * float64 column per field. Shared rod texts and shared resonator values are checked once, on the
 * calling thread, so a bad one throws for the whole call. Per-element failures are recorded in
 * `errors` with an input or computation fault kind instead. When every rod input is shared, the
 * rod is computed once and reused for every element.
 */
#include <limits>
#include <stdexcept>

#include "batches.h"
#include "raylith/numeric/errors.h"
#include "raylith/numeric/extended.h"
#include "raylith/screen/qswitch_screen.h"
#include "raylith/screen/reported_message.h"
#include "raylith/screen/resonator_inputs.h"
#include "raylith/screen/rod_row.h"
#include "raylith/screen/tool_rod.h"
#include "split_loop.h"
#include "tool_rod_at.h"

namespace raylith::python {

namespace {

// NaN marks both fields that have no value and elements that failed.
constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

// The fields of one run, in raylith.QSwitchedPulse's order.
std::array<double, kQSwitchFieldCount> NumbersOf(const QSwitchOutcome& o) {
  static constexpr auto kTable = QSwitchQuantities();
  static constexpr auto kFields = QSwitchFieldQuantities();
  std::array<double, kQSwitchFieldCount> numbers{};
  // A field the outcome leaves empty becomes NaN.
  for (std::size_t n = 0; n < numbers.size(); ++n) numbers[n] = kTable[kFields[n]].result(o).value_or(kNoValue);
  return numbers;
}

// A resonator value read as raylith-calc reads its option, within the
// limits the window keeps; none for the optimum word. Throws ArgumentError
// naming the argument.
std::optional<double> ResonatorValueAt(ResonatorInput resonator_input, const ElementInput& input, std::size_t element) {
  const std::string text = input.TextAt(element);
  // Only inputs that take the optimum word accept it, and for those the result is no value rather
  // than a number.
  if (TakesOptimumWord(resonator_input) && IsOptimumWord(text)) return std::nullopt;
  double value = 0;
  try {
    value = ReadArgument(input.Name(), text).ToDouble();
  } catch (const ArgumentError&) {
    // Inputs without the optimum word keep ReadArgument's message, while inputs with it name both
    // accepted forms.
    if (!TakesOptimumWord(resonator_input)) throw;
    throw ArgumentError(input.Name(), Quoted(text) + " is neither a number nor \"" + std::string(kOptimumWord) + "\"");
  } catch (const Exception&) {
    throw ArgumentError(input.Name(), Quoted(text) + " is too large for a binary64 number");
  }
  // A value outside the window's limits gets the refusal's reason after the quoted text.
  if (auto why = ResonatorValueRefusal(resonator_input, value))
    throw ArgumentError(input.Name(), Quoted(text) + " " + *why);
  return value;
}

QSwitchResonator ResonatorOf(const QSwitchInputs& in, std::size_t element) {
  QSwitchResonator resonator;
  SetResonatorValue(ResonatorInput::kLoss, resonator, ResonatorValueAt(ResonatorInput::kLoss, in.loss, element));
  // Reflectivity is set only when given; loss and optical length are set for every element.
  if (in.reflectivity.Given())
    SetResonatorValue(ResonatorInput::kReflectivity, resonator,
                      ResonatorValueAt(ResonatorInput::kReflectivity, in.reflectivity, element));
  SetResonatorValue(ResonatorInput::kOpticalLength, resonator,
                    ResonatorValueAt(ResonatorInput::kOpticalLength, in.cavity_length, element));
  return resonator;
}

}  // namespace

QSwitchColumns ComputeQSwitches(const MediumEntry& medium, const QSwitchInputs& in, std::size_t count) {
  EstablishArithmeticMode();  // the shared values are read on the calling thread
  CheckSharedTexts({&in.diameter, &in.area, &in.stored_energy, &in.gain, &in.ln_gain});
  // A resonator value that is the same for every element is the call's, as
  // raylith-calc checks its options before the first row.
  for (const auto& [resonator_input, input] :
       {std::pair{ResonatorInput::kLoss, &in.loss}, std::pair{ResonatorInput::kReflectivity, &in.reflectivity},
        std::pair{ResonatorInput::kOpticalLength, &in.cavity_length}})
    if (input->Given() && input->IsShared()) (void)ResonatorValueAt(resonator_input, *input, 0);
  QSwitchColumns out;
  // Every column starts as NaN, so a failed element needs no writes.
  for (auto& column : out.numbers) column.assign(count, kNoValue);
  // Sized for count and for the same number of parts RunSplit uses, so Fail(part, ...) lets each
  // thread record into its own part.
  out.errors.Start(count, PartsFor(count));
  RodScreen starting = RodScreen::Starting(medium.list, kDecimalPointFormat, medium.index);
  starting.lists_parameters = false;
  std::optional<RodOutcome> shared_rod;
  // RodIsShared is also true when no rod input is given. A shared rod comes from element 0, and if
  // it failed, every element gets its message.
  if (RodIsShared(ToolRodArgumentsOf(in))) shared_rod = RodAt(starting, ToolRodArgumentsOf(in), 0);
  RunSplit(count, [&](std::size_t part, std::size_t begin, std::size_t end) {
    for (std::size_t e = begin; e < end; ++e) {
      try {
        const QSwitchResonator resonator = ResonatorOf(in, e);
        // With a shared rod, own_rod is left empty so the rod is not recomputed per element.
        const RodOutcome own_rod = shared_rod ? RodOutcome{} : RodAt(starting, ToolRodArgumentsOf(in), e);
        const RodOutcome& outcome = shared_rod ? *shared_rod : own_rod;
        // A rod that could not be built records a computation fault and leaves the element's NaNs
        // in place.
        if (!outcome.rod) {
          out.errors.Fail(part, e, ElementFault::kComputation, outcome.message);
          continue;
        }
        const auto numbers = NumbersOf(ComputeQSwitchOutcome(*outcome.rod, resonator));
        for (std::size_t n = 0; n < numbers.size(); ++n) out.numbers[n][e] = numbers[n];
      } catch (const ArgumentError& error) {
        out.errors.Fail(part, e, ElementFault::kInput, error.what());
      } catch (const Exception& error) {
        out.errors.Fail(part, e, ElementFault::kComputation, ReportedMessage(error.Message()));
      } catch (const std::invalid_argument& error) {
        out.errors.Fail(part, e, ElementFault::kComputation, error.what());
      }
    }
  });
  return out;
}

}  // namespace raylith::python

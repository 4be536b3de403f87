#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "batches.h"
#include "raylith/numeric/errors.h"
#include "raylith/numeric/extended.h"
#include "raylith/physics/pulse_amplification.h"
#include "raylith/screen/amplifier_row.h"
#include "raylith/screen/pulse_inputs.h"
#include "raylith/screen/reported_message.h"
#include "raylith/screen/rod_row.h"
#include "raylith/screen/shape_inputs.h"
#include "raylith/screen/tool_rod.h"
#include "split_loop.h"
#include "tool_rod_at.h"

namespace raylith::python {

namespace {

constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

double OrNoValue(const std::optional<double>& value) { return value.value_or(kNoValue); }

// The fields of one result, in raylith.Amplification's order.
std::array<double, kAmplifierFieldCount> NumbersOf(const ShapedAmplification& r) {
  static constexpr auto kTable = AmplifierQuantities();
  static constexpr auto kFields = AmplifierFieldQuantities();
  std::array<double, kAmplifierFieldCount> numbers{};
  for (std::size_t n = 0; n < numbers.size(); ++n) numbers[n] = OrNoValue(kTable[kFields[n]].result(r));
  return numbers;
}

// A pulse value's text read as raylith-calc reads it, rounded once to binary64.
double PulseValue(const ElementInput& input, std::size_t element) {
  const std::string text = input.TextAt(element);
  try {
    return ReadArgument(input.Name(), text).ToDouble();
  } catch (const Exception&) {
    throw ArgumentError(input.Name(), Quoted(text) + " is too large for a binary64 number");
  }
}

// A pulse value within the limits the window's amplifier and raylith-calc
// keep; throws ArgumentError naming the argument otherwise.
double PulseValueAt(PulseInput pulse_input, const ElementInput& input, std::size_t element) {
  const double value = PulseValue(input, element);
  if (auto why = PulseValueRefusal(pulse_input, value))
    throw ArgumentError(input.Name(), Quoted(input.TextAt(element)) + " " + *why);
  return value;
}

double InputEnergyAt(const ElementInput& input, std::size_t element) {
  return PulseValueAt(PulseInput::kInputEnergy, input, element);
}

double TransmissionAt(const ElementInput& input, std::size_t element) {
  return PulseValueAt(PulseInput::kTransmission, input, element);
}

// The shape, the beam and the damage fluence of an element, as
// raylith-calc's options give them; throws ArgumentError naming the argument
// of a refused value or of one missing.
ShapeValues ShapeAt(const AmplifyInputs& in, std::size_t element) {
  ShapeValues values;
  for (ShapeInput input : AllShapeInputs()) {
    const ElementInput& given = in.shape[static_cast<std::size_t>(input)];
    if (!given.Given()) continue;
    const std::string text = given.TextAt(element);
    if (IsShapeWord(input)) {
      if (auto why = ShapeWordRefusal(input, text)) throw ArgumentError(given.Name(), Quoted(text) + " " + *why);
      SetShapeWord(input, values, text);
      continue;
    }
    const double value = PulseValue(given, element);
    if (auto why = ShapeValueRefusal(input, value)) throw ArgumentError(given.Name(), Quoted(text) + " " + *why);
    SetShapeValue(input, values, value);
  }
  if (const auto missing = MissingShapeValue(values)) {
    throw ArgumentError(ShapeArguments()[static_cast<std::size_t>(missing->first)], missing->second);
  }
  return values;
}

// A Gaussian beam's radii each have their own passes: no row per pass.
void CheckEachPass(const ShapeValues& shape, std::int32_t each_pass_of) {
  if (each_pass_of > 0 && shape.beam != BeamProfile::kFlat)
    throw ArgumentError("each_pass", "a gaussian beam's passes differ radius by radius");
}

// The pulse values that are the same for every element, read once; the
// others are read element by element.
struct SharedPulse {
  std::optional<double> input_energy;
  std::optional<std::int32_t> passes;
  std::optional<double> transmission;
};

AmplifierPulse PulseOf(const AmplifyInputs& in, const SharedPulse& shared, std::size_t element) {
  AmplifierPulse pulse;
  pulse.input_energy = shared.input_energy ? *shared.input_energy : InputEnergyAt(in.input_energy, element);
  if (in.passes.Given()) pulse.passes = shared.passes ? *shared.passes : PassesAt(in.passes, element);
  if (in.transmission.Given())
    pulse.transmission = shared.transmission ? *shared.transmission : TransmissionAt(in.transmission, element);
  return pulse;
}

}  // namespace

std::int32_t PassesAt(const ElementInput& input, std::size_t element) {
  return static_cast<std::int32_t>(PulseValueAt(PulseInput::kPasses, input, element));
}

AmplifierColumns ComputeAmplifiers(const MediumEntry& medium, const AmplifyInputs& in, std::size_t count,
                                   std::int32_t each_pass_of) {
  EstablishArithmeticMode();  // the shared values are read on the calling thread
  CheckSharedTexts({&in.diameter, &in.area, &in.stored_energy, &in.gain, &in.ln_gain, &in.input_energy, &in.passes,
                    &in.transmission});
  for (ShapeInput input : AllShapeInputs())
    if (!IsShapeWord(input)) CheckSharedTexts({&in.shape[static_cast<std::size_t>(input)]});
  // A pulse value that is the same for every element is the call's, as
  // raylith-calc checks its options before the first row.
  SharedPulse shared_pulse;
  if (in.input_energy.IsShared()) shared_pulse.input_energy = InputEnergyAt(in.input_energy, 0);
  if (in.passes.Given() && in.passes.IsShared()) shared_pulse.passes = PassesAt(in.passes, 0);
  if (in.transmission.Given() && in.transmission.IsShared())
    shared_pulse.transmission = TransmissionAt(in.transmission, 0);
  // So are the shape's, the beam's and the damage's.
  std::optional<ShapeValues> shared_shape;
  if (std::ranges::all_of(in.shape, [](const ElementInput& input) { return input.IsShared(); })) {
    shared_shape = ShapeAt(in, 0);
    CheckEachPass(*shared_shape, each_pass_of);
  }
  const std::size_t rows_per_element = each_pass_of > 0 ? static_cast<std::size_t>(each_pass_of) : 1;
  AmplifierColumns out;
  for (auto& column : out.numbers) column.assign(count * rows_per_element, kNoValue);
  out.errors.Start(count, PartsFor(count));
  RodScreen starting = RodScreen::Starting(medium.list, kDecimalPointFormat, medium.index);
  starting.lists_parameters = false;
  // A rod typed the same way gives the same rod: one row serves every
  // element when only the pulse varies, as in a sweep of input energies.
  std::optional<RodOutcome> shared_rod;
  if (RodIsShared(ToolRodArgumentsOf(in))) shared_rod = RodAt(starting, ToolRodArgumentsOf(in), 0);
  RunSplit(count, [&](std::size_t part, std::size_t begin, std::size_t end) {
    for (std::size_t e = begin; e < end; ++e) {
      try {
        const AmplifierPulse pulse = PulseOf(in, shared_pulse, e);
        const RodOutcome own_rod = shared_rod ? RodOutcome{} : RodAt(starting, ToolRodArgumentsOf(in), e);
        const RodOutcome& outcome = shared_rod ? *shared_rod : own_rod;
        if (!outcome.rod) {
          out.errors.Fail(part, e, ElementFault::kComputation, outcome.message);
          continue;
        }
        const StoredRod& rod = *outcome.rod;
        const ShapeValues shape = shared_shape ? *shared_shape : ShapeAt(in, e);
        CheckEachPass(shape, each_pass_of);
        const ShapedPulse shaped = ShapedPulseOf(pulse, shape);
        std::vector<ShapedAmplification> results;
        if (each_pass_of > 0) {
          for (const AmplificationResult& pass : AmplifyPassByPass(rod, pulse)) {
            ShapedAmplification row;  // a pass has nothing in time or across the beam
            row.run = pass;
            results.push_back(row);
          }
        } else {
          results.push_back(AmplifyShapedPulse(rod, shaped));
        }
        for (std::size_t k = 0; k < results.size(); ++k) {
          const auto numbers = NumbersOf(results[k]);
          for (std::size_t n = 0; n < numbers.size(); ++n) out.numbers[n][e * rows_per_element + k] = numbers[n];
        }
      } catch (const ArgumentError& error) {
        out.errors.Fail(part, e, ElementFault::kInput, error.what());
      } catch (const Exception& error) {
        out.errors.Fail(part, e, ElementFault::kComputation, ReportedMessage(error.Message()));
      } catch (const std::invalid_argument& error) {
        // A medium whose saturation fluence is not positive: no list holds one.
        out.errors.Fail(part, e, ElementFault::kComputation, error.what());
      }
    }
  });
  return out;
}

}  // namespace raylith::python

#include <cmath>
#include <limits>
#include <stdexcept>

#include "batches.h"
#include "raylith/numeric/errors.h"
#include "raylith/physics/pulse_amplification.h"
#include "raylith/screen/amplifier_row.h"
#include "raylith/screen/reported_message.h"
#include "raylith/screen/rod_row.h"
#include "split_loop.h"

namespace raylith::python {

namespace {

constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

double OrNoValue(const std::optional<double>& value) { return value.value_or(kNoValue); }

// The columns of one result, in the order of kAmplifierNames.
std::array<double, kAmplifierNames.size()> NumbersOf(const AmplificationResult& r) {
  return {r.output_energy,      OrNoValue(r.energy_gain),    r.extracted_energy, OrNoValue(r.extraction_efficiency),
          r.stored_energy_left, r.gain_exponent_left,        r.input_fluence,    r.output_fluence,
          r.saturation_fluence, r.small_signal_gain_exponent};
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

double InputEnergyAt(const ElementInput& input, std::size_t element) {
  const double energy = PulseValue(input, element);
  if (!std::isfinite(energy))
    throw ArgumentError(input.Name(), Quoted(input.TextAt(element)) + " is not a finite number");
  if (energy < 0) throw ArgumentError(input.Name(), Quoted(input.TextAt(element)) + " is below 0");
  return energy;
}

double TransmissionAt(const ElementInput& input, std::size_t element) {
  const double transmission = PulseValue(input, element);
  if (!(transmission > 0 && transmission <= 1))
    throw ArgumentError(input.Name(), Quoted(input.TextAt(element)) + " is not in (0, 1]");
  return transmission;
}

AmplifierPulse PulseOf(const AmplifyInputs& in, std::size_t element) {
  AmplifierPulse pulse;
  pulse.input_energy = InputEnergyAt(in.input_energy, element);
  if (in.passes.Given()) pulse.passes = PassesAt(in.passes, element);
  if (in.transmission.Given()) pulse.transmission = TransmissionAt(in.transmission, element);
  return pulse;
}

void Enter(std::optional<std::string>& box, const ElementInput& input, std::size_t element) {
  if (input.Given()) box = input.TextAt(element);
}

}  // namespace

std::int32_t PassesAt(const ElementInput& input, std::size_t element) {
  const double passes = PulseValue(input, element);
  if (!(passes >= 1 && passes <= kMostPasses && passes == std::floor(passes)))
    throw ArgumentError(input.Name(), Quoted(input.TextAt(element)) + " is not a whole number from 1 to " +
                                          std::to_string(kMostPasses));
  return static_cast<std::int32_t>(passes);
}

AmplifierColumns ComputeAmplifiers(const MediumEntry& medium, const AmplifyInputs& in, std::size_t count,
                                   std::int32_t each_pass_of) {
  CheckSharedTexts({&in.diameter, &in.area, &in.stored_energy, &in.gain, &in.ln_gain, &in.input_energy, &in.passes,
                    &in.transmission});
  // A pulse value that is the same for every element is the call's, as
  // raylith-calc checks its options before the first row.
  if (in.input_energy.IsShared()) InputEnergyAt(in.input_energy, 0);
  if (in.passes.Given() && in.passes.IsShared()) PassesAt(in.passes, 0);
  if (in.transmission.Given() && in.transmission.IsShared()) TransmissionAt(in.transmission, 0);
  const std::size_t rows_per_element = each_pass_of > 0 ? static_cast<std::size_t>(each_pass_of) : 1;
  AmplifierColumns out;
  for (auto& column : out.numbers) column.assign(count * rows_per_element, kNoValue);
  out.errors.message.resize(count);
  out.errors.fault.assign(count, ElementFault::kNone);
  RodScreen starting = RodScreen::Starting(medium.list, kDecimalPointFormat, medium.index);
  starting.lists_parameters = false;
  RunSplit(count, [&](std::size_t begin, std::size_t end) {
    for (std::size_t e = begin; e < end; ++e) {
      try {
        const AmplifierPulse pulse = PulseOf(in, e);
        RodEntries entries;
        Enter(entries.diameter, in.diameter, e);
        Enter(entries.area, in.area, e);
        Enter(entries.stored_energy, in.stored_energy, e);
        Enter(entries.gain, in.gain, e);
        Enter(entries.ln_gain, in.ln_gain, e);
        RodRow row = ComputeRodRow(starting, entries);
        if (row.error) {
          out.errors.message[e] = std::move(*row.error);
          out.errors.fault[e] = ElementFault::kComputation;
          continue;
        }
        const AmplifierRod rod = AmplifierRodOf(row.screen.calculation);
        std::vector<AmplificationResult> results;
        if (each_pass_of > 0)
          results = AmplifyPassByPass(rod, pulse);
        else
          results.push_back(AmplifyPulse(rod, pulse));
        for (std::size_t k = 0; k < results.size(); ++k) {
          const auto numbers = NumbersOf(results[k]);
          for (std::size_t n = 0; n < numbers.size(); ++n) out.numbers[n][e * rows_per_element + k] = numbers[n];
        }
      } catch (const ArgumentError& error) {
        out.errors.message[e] = error.what();
        out.errors.fault[e] = ElementFault::kInput;
      } catch (const Exception& error) {
        out.errors.message[e] = ReportedMessage(error.Message());
        out.errors.fault[e] = ElementFault::kComputation;
      } catch (const std::invalid_argument& error) {
        // A medium whose saturation fluence is not positive: no list holds one.
        out.errors.message[e] = error.what();
        out.errors.fault[e] = ElementFault::kComputation;
      }
    }
  });
  return out;
}

}  // namespace raylith::python

/*
 * Describes the three pulse inputs through one table of rules. Each rule gives a name, a unit, a
 * check that returns why a value is refused, and a setter into AmplifierPulse. The public
 * functions index that table by the enum's value, so the enum's order must match the table's rows.
 * ReadPulseText parses a box's text and then checks it. It returns either the value or a refusal
 * that starts with the input's name and the text.
 */
#include "raylith/screen/pulse_inputs.h"

#include <cmath>

#include "raylith/numeric/errors.h"
#include "raylith/numeric/parse.h"

namespace raylith {

namespace {

std::optional<std::string> InputEnergyRefusal(double value) {
  if (!std::isfinite(value)) return "is not a finite number";
  if (value < 0) return "is below 0";
  return std::nullopt;
}

std::optional<std::string> PassesRefusal(double value) {
  // Written as a negation so that NaN is refused too: 0 and 2.5 are refused, 3 passes.
  if (!(value >= 1 && value <= kMostPasses && value == std::floor(value)))
    return "is not a whole number from 1 to " + std::to_string(kMostPasses);
  return std::nullopt;
}

std::optional<std::string> TransmissionRefusal(double value) {
  // The negation also refuses NaN; 1 is accepted, 0 is not.
  if (!(value > 0 && value <= 1)) return "is not in (0, 1]";
  return std::nullopt;
}

// Everything a pulse value is, for the window, raylith-calc and Python.
struct PulseInputRule {
  std::string_view name;
  std::string_view unit;
  std::optional<std::string> (*refusal)(double value);
  void (*set)(AmplifierPulse& pulse, double value);
};

constexpr std::array<PulseInputRule, kPulseInputCount> kRules = {{
    {"input energy", "J", InputEnergyRefusal, [](AmplifierPulse& p, double v) { p.input_energy = v; }},
    {"passes", "", PassesRefusal, [](AmplifierPulse& p, double v) { p.passes = static_cast<std::int32_t>(v); }},
    {"transmission", "", TransmissionRefusal, [](AmplifierPulse& p, double v) { p.transmission = v; }},
}};

// The input's enum value is the row index, so it must be below kPulseInputCount.
const PulseInputRule& RuleOf(PulseInput input) { return kRules[static_cast<std::size_t>(input)]; }

}  // namespace

std::string_view PulseInputName(PulseInput input) { return RuleOf(input).name; }
std::string_view PulseInputUnit(PulseInput input) { return RuleOf(input).unit; }

std::optional<std::string> PulseValueRefusal(PulseInput input, double value) { return RuleOf(input).refusal(value); }

void SetPulseValue(PulseInput input, AmplifierPulse& pulse, double value) { RuleOf(input).set(pulse, value); }

PulseReading ReadPulseText(PulseInput input, const std::string& text, const NumberFormatSettings& format) {
  const std::string start = std::string(PulseInputName(input)) + ": " + text + " ";
  PulseReading reading;
  // EConvertError is caught first, so only the other Exception types are reported as out of
  // binary64 range.
  try {
    reading.value = ParseDecimal(text, format).ToDouble();
  } catch (const EConvertError&) {
    reading.refusal = start + "is not a number";
    return reading;
  } catch (const Exception&) {
    reading.refusal = start + "is too large for a binary64 number";
    return reading;
  }
  // A parsed value can still be refused by the rule: passes with text 0 gives "passes: 0 is not a
  // whole number from 1 to " followed by kMostPasses.
  if (auto why = PulseValueRefusal(input, reading.value)) reading.refusal = start + *why;
  return reading;
}

}  // namespace raylith

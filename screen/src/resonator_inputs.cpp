/*
 * Describes the three resonator inputs through one table of rules. Each rule gives a name, a unit,
 * whether the input takes the optimum word, a refusal check and a setter into QSwitchResonator.
 * The public functions index the table by the enum's value. ReadResonatorText turns a box's text
 * into either an optional value or a refusal that starts with the input's name and the text. For
 * reflectivity, the optimum word yields no value at all, which its setter stores as an empty
 * reflectivity.
 */
#include "raylith/screen/resonator_inputs.h"

#include <cmath>

#include "raylith/numeric/ascii_case.h"
#include "raylith/numeric/errors.h"
#include "raylith/numeric/parse.h"

namespace raylith {

namespace {

std::optional<std::string> OpenUnitIntervalRefusal(double value) {
  // Negated so that NaN is refused; both ends, 0 and 1, are refused as well.
  if (!(value > 0 && value < 1)) return "is not in (0, 1)";
  return std::nullopt;
}

std::optional<std::string> LengthRefusal(double value) {
  if (!std::isfinite(value)) return "is not a finite number";
  if (!(value > 0)) return "is not above 0";
  return std::nullopt;
}

// Everything a resonator value is, for the window, raylith-calc and Python.
struct ResonatorInputRule {
  std::string_view name;
  std::string_view unit;
  bool takes_optimum;
  std::optional<std::string> (*refusal)(double value);
  // Only the reflectivity setter keeps an empty value; the other two store 0 in its place.
  void (*set)(QSwitchResonator& resonator, std::optional<double> value);
};

constexpr std::array<ResonatorInputRule, kResonatorInputCount> kRules = {{
    {"round-trip loss", "", false, OpenUnitIntervalRefusal,
     [](QSwitchResonator& r, std::optional<double> v) { r.loss = v.value_or(0); }},
    {"reflectivity", "", true, OpenUnitIntervalRefusal,
     [](QSwitchResonator& r, std::optional<double> v) { r.reflectivity = v; }},
    {"optical length", "cm", false, LengthRefusal,
     [](QSwitchResonator& r, std::optional<double> v) { r.optical_length = v.value_or(0); }},
}};

const ResonatorInputRule& RuleOf(ResonatorInput input) { return kRules[static_cast<std::size_t>(input)]; }

}  // namespace

std::string_view ResonatorInputName(ResonatorInput input) { return RuleOf(input).name; }
std::string_view ResonatorInputUnit(ResonatorInput input) { return RuleOf(input).unit; }

bool TakesOptimumWord(ResonatorInput input) { return RuleOf(input).takes_optimum; }
// The optimum word matches in any ASCII case, so "OPTIMUM" and "optimum" read alike.
bool IsOptimumWord(std::string_view text) { return EqualsIgnoringAsciiCase(text, kOptimumWord); }

std::optional<std::string> ResonatorValueRefusal(ResonatorInput input, double value) {
  return RuleOf(input).refusal(value);
}

void SetResonatorValue(ResonatorInput input, QSwitchResonator& resonator, std::optional<double> value) {
  RuleOf(input).set(resonator, value);
}

ResonatorReading ReadResonatorText(ResonatorInput input, const std::string& text, const NumberFormatSettings& format) {
  const ResonatorInputRule& rule = RuleOf(input);
  ResonatorReading reading;
  // For an input that takes it, the optimum word returns an empty reading, with neither a value
  // nor a refusal.
  if (rule.takes_optimum && IsOptimumWord(text)) return reading;
  const std::string start = std::string(rule.name) + ": " + text + " ";
  const std::string not_a_number =
      rule.takes_optimum ? "is neither a number nor \"" + std::string(kOptimumWord) + "\"" : "is not a number";
  try {
    reading.value = ParseDecimal(text, format).ToDouble();
    // Parse faults and range checks both fill why, and only a non-empty why becomes a refusal
    // below.
    if (auto why = rule.refusal(*reading.value)) reading.why = *why;
  } catch (const EConvertError&) {
    reading.why = not_a_number;
  } catch (const Exception&) {
    reading.why = "is too large for a binary64 number";
  }
  // Example: a loss text of 1 gives "round-trip loss: 1 is not in (0, 1)".
  if (!reading.why.empty()) reading.refusal = start + reading.why;
  return reading;
}

}  // namespace raylith

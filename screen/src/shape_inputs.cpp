/*
 * Turns the six shape texts into ShapeValues plus one refusal message per input, and turns
 * accepted values into a ShapedPulse. A fixed table indexed by ShapeInput gives each input its
 * name and unit, and either a word check with a word setter or a number setter; every public
 * accessor goes through that table. ReadShapeTexts walks all inputs, storing a refusal or setting
 * a value. Only when no text was refused does it ask MissingShapeValue for a value the chosen
 * shape, beam or damage width needs. ShapedPulseOf expects values that passed that check, because
 * it dereferences the width and radius optionals.
 */
#include "raylith/screen/shape_inputs.h"

#include <cmath>

#include "raylith/numeric/errors.h"
#include "raylith/numeric/parse.h"

namespace raylith {

namespace {

template <std::size_t kCount>
std::string WordsText(const std::array<std::string_view, kCount>& words) {
  // Joins the words as a list for a message: words x, y, z give "x, y or z", two words give "x or
  // y", one gives just "x", and none gives an empty string.
  std::string text;
  for (std::size_t i = 0; i < kCount; ++i)
    text += (i == 0 ? "" : i + 1 == kCount ? " or " : ", ") + std::string(words[i]);
  return text;
}

template <std::size_t kCount>
std::optional<std::size_t> WordIndex(const std::array<std::string_view, kCount>& words, std::string_view word) {
  for (std::size_t i = 0; i < kCount; ++i)
    if (words[i] == word) return i;
  return std::nullopt;
}

// The reason starts with "is not" because ReadShapeTexts puts "<name>: <text> " in front of it.
std::optional<std::string> PulseShapeRefusal(std::string_view word) {
  if (WordIndex(PulseShapeWords(), word)) return std::nullopt;
  return "is not " + WordsText(PulseShapeWords());
}

std::optional<std::string> BeamRefusal(std::string_view word) {
  if (WordIndex(BeamWords(), word)) return std::nullopt;
  return "is not " + WordsText(BeamWords());
}

std::optional<std::string> PositiveRefusal(double value) {
  if (!std::isfinite(value)) return "is not a finite number";
  // Written as !(value > 0) so that 0 and negatives are refused; NaN and infinities were already
  // refused by the line above.
  if (!(value > 0)) return "is not above 0";
  return std::nullopt;
}

// Everything a shape input is, for the window, raylith-calc and Python: a
// word with its refusal and setter, or a number with its.
struct ShapeInputRule {
  std::string_view name;
  std::string_view unit;
  // Non-null only for word inputs, and IsShapeWord uses exactly that to tell word inputs from
  // number inputs.
  std::optional<std::string> (*word_refusal)(std::string_view word);
  // Each row sets either set_word or set_number, never both, matching whether word_refusal is set.
  void (*set_word)(ShapeValues& values, std::string_view word);
  void (*set_number)(ShapeValues& values, double value);
};

// RuleOf indexes this array by the enum's value, so the rows must follow the order of ShapeInput.
// FlatShapeTexts follows the same order.
constexpr std::array<ShapeInputRule, kShapeInputCount> kRules = {{
    {"pulse shape", "", PulseShapeRefusal, [](ShapeValues& s, std::string_view w) { s.shape = PulseShapeNamed(w); },
     nullptr},
    {"pulse width", "ns", nullptr, nullptr, [](ShapeValues& s, double v) { s.pulse_width_ns = v; }},
    {"beam", "", BeamRefusal, [](ShapeValues& s, std::string_view w) { s.beam = BeamProfileNamed(w); }, nullptr},
    {"beam radius", "cm", nullptr, nullptr, [](ShapeValues& s, double v) { s.beam_radius_cm = v; }},
    {"damage fluence", "J/cm^2", nullptr, nullptr, [](ShapeValues& s, double v) { s.damage_fluence = v; }},
    {"damage width", "ns", nullptr, nullptr, [](ShapeValues& s, double v) { s.damage_width_ns = v; }},
}};

// No range check: input must be one of the kShapeInputCount enumerators.
const ShapeInputRule& RuleOf(ShapeInput input) { return kRules[static_cast<std::size_t>(input)]; }

}  // namespace

std::string_view ShapeInputName(ShapeInput input) { return RuleOf(input).name; }
std::string_view ShapeInputUnit(ShapeInput input) { return RuleOf(input).unit; }
bool IsShapeWord(ShapeInput input) { return RuleOf(input).word_refusal != nullptr; }

// Only for inputs where IsShapeWord is true; number rows have a null word_refusal.
std::optional<std::string> ShapeWordRefusal(ShapeInput input, std::string_view word) {
  return RuleOf(input).word_refusal(word);
}

// The input is not used: every number input has the same rule, a finite value above 0.
std::optional<std::string> ShapeValueRefusal(ShapeInput, double value) { return PositiveRefusal(value); }

void SetShapeWord(ShapeInput input, ShapeValues& values, std::string_view word) {
  RuleOf(input).set_word(values, word);
}

void SetShapeValue(ShapeInput input, ShapeValues& values, double value) { RuleOf(input).set_number(values, value); }

// Checks run in order and the first one that fails is returned. For example, a gaussian shape with
// no width gives {kPulseWidth, "is needed for a gaussian pulse"}. A damage width without a damage
// fluence is reported on the width box.
std::optional<std::pair<ShapeInput, std::string>> MissingShapeValue(const ShapeValues& v) {
  if (v.shape != PulseShape::kFlat && !v.pulse_width_ns) {
    // Names the shape by indexing PulseShapeWords with the enum value, so that word list must
    // follow PulseShape's order.
    const std::string_view shape = PulseShapeWords()[static_cast<std::size_t>(v.shape)];
    return std::pair{ShapeInput::kPulseWidth, "is needed for a " + std::string(shape) + " pulse"};
  }
  if (v.beam != BeamProfile::kFlat && !v.beam_radius_cm)
    return std::pair{ShapeInput::kBeamRadius, std::string("is needed for a gaussian beam")};
  if (v.damage_width_ns && !v.damage_fluence)
    return std::pair{ShapeInput::kDamageWidth, std::string("is the damage fluence's, which is not given")};
  return std::nullopt;
}

// Precondition: MissingShapeValue returned nullopt, so the width and radius are present whenever
// their shape or beam is not flat. The damage width stays optional.
ShapedPulse ShapedPulseOf(const AmplifierPulse& pulse, const ShapeValues& v) {
  ShapedPulse shaped;
  shaped.pulse = pulse;
  if (v.shape != PulseShape::kFlat) shaped.time = {v.shape, *v.pulse_width_ns};
  if (v.beam != BeamProfile::kFlat) shaped.beam = {v.beam, *v.beam_radius_cm};
  if (v.damage_fluence) shaped.damage = DamageThreshold{*v.damage_fluence, v.damage_width_ns};
  return shaped;
}

ShapeReading ReadShapeTexts(const ShapeTexts& texts, const NumberFormatSettings& format) {
  ShapeReading reading;
  for (ShapeInput input : AllShapeInputs()) {
    const auto i = static_cast<std::size_t>(input);
    const std::string& text = texts[i];
    // The prefix of every refusal, e.g. "pulse width: abc " followed by "is not a number".
    const std::string start = std::string(ShapeInputName(input)) + ": " + text + " ";
    // Word inputs are checked even when empty, so an empty word text is refused rather than left
    // out.
    if (IsShapeWord(input)) {
      if (auto why = ShapeWordRefusal(input, text))
        reading.refusals[i] = start + *why;
      else
        SetShapeWord(input, reading.values, text);
      continue;
    }
    // An empty number text leaves its optional unset; MissingShapeValue decides whether that
    // matters.
    if (text.empty()) continue;  // left out
    double value = 0;
    try {
      value = ParseDecimal(text, format).ToDouble();
    } catch (const EConvertError&) {
      reading.refusals[i] = start + "is not a number";
      continue;
    } catch (const Exception&) {
      reading.refusals[i] = start + "is too large for a binary64 number";
      continue;
    }
    if (auto why = ShapeValueRefusal(input, value))
      reading.refusals[i] = start + *why;
    else
      SetShapeValue(input, reading.values, value);
  }
  // What is missing only counts once every text reads.
  for (const auto& refusal : reading.refusals)
    if (refusal) return reading;
  // This message joins name and reason with a space and no colon, e.g. "beam radius is needed for
  // a gaussian beam".
  if (auto missing = MissingShapeValue(reading.values))
    reading.refusals[static_cast<std::size_t>(missing->first)] =
        std::string(ShapeInputName(missing->first)) + " " + missing->second;
  return reading;
}

// Both words are "flat" and every number is left out, so ReadShapeTexts gives no refusal and no
// missing value.
ShapeTexts FlatShapeTexts() { return {"flat", "", "flat", "", "", ""}; }

}  // namespace raylith

#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "raylith/numeric/number_format.h"
#include "raylith/physics/shaped_amplification.h"

namespace raylith {

// What the pulse is beside its energy, passes and transmission: its shape
// in time, the beam across the rod and the optics' damage fluence, in the
// order the amplifier window asks for them and raylith-calc lists them.
// The two choices are words; the four numbers may be left out.
enum class ShapeInput { kPulseShape, kPulseWidth, kBeam, kBeamRadius, kDamageFluence, kDamageWidth };
inline constexpr std::size_t kShapeInputCount = 6;
// A function, not an array object: the compiler puts such an object in
// writable data, and the libraries below the window hold none.
constexpr std::array<ShapeInput, kShapeInputCount> AllShapeInputs() {
  return {ShapeInput::kPulseShape, ShapeInput::kPulseWidth,    ShapeInput::kBeam,
          ShapeInput::kBeamRadius, ShapeInput::kDamageFluence, ShapeInput::kDamageWidth};
}

// The words of the two choices, the first the default: flat is the
// amplifier's model without time and across the whole rod.
constexpr std::array<std::string_view, 4> PulseShapeWords() { return {"flat", "gaussian", "sech2", "square"}; }
constexpr std::array<std::string_view, 2> BeamWords() { return {"flat", "gaussian"}; }

// How a message names the input ("pulse width"), its unit ("ns"; empty for
// a word), and whether it is a word rather than a number.
std::string_view ShapeInputName(ShapeInput input);
std::string_view ShapeInputUnit(ShapeInput input);
bool IsShapeWord(ShapeInput input);

// The values as read, each number absent where it was not given.
struct ShapeValues {
  PulseShape shape = PulseShape::kFlat;
  std::optional<double> pulse_width_ns;
  BeamProfile beam = BeamProfile::kFlat;
  std::optional<double> beam_radius_cm;
  std::optional<double> damage_fluence;  // J/cm^2
  std::optional<double> damage_width_ns;
};

// Why a word or a number is refused, as the end of a sentence that starts
// with the text ("is not above 0"); nothing when it is good. A word is one
// of its choice's words; every number is finite and above 0. raylith-calc,
// Python and the amplifier window refuse the same for the same reasons.
std::optional<std::string> ShapeWordRefusal(ShapeInput input, std::string_view word);
std::optional<std::string> ShapeValueRefusal(ShapeInput input, double value);

// Sets the input to a word or a number it does not refuse.
void SetShapeWord(ShapeInput input, ShapeValues& values, std::string_view word);
void SetShapeValue(ShapeInput input, ShapeValues& values, double value);

// What the values lack together, with the input it names: a width for a
// shaped pulse, a radius for a Gaussian beam, a damage fluence for a
// damage width. A value its choice does not use (the width of a flat
// pulse, the radius of a flat beam) is left unused rather than refused, so
// that a sweep over the choices can give it once for those that take it.
std::optional<std::pair<ShapeInput, std::string>> MissingShapeValue(const ShapeValues& values);

// The amplifier's whole input: the pulse and what these values make of it.
ShapedPulse ShapedPulseOf(const AmplifierPulse& pulse, const ShapeValues& values);

// The texts of the amplifier window's choices and boxes, by ShapeInput,
// read in `format`: an empty number box is a value left out. Each refusal
// is a whole message ("pulse width: -1 is not above 0").
using ShapeTexts = std::array<std::string, kShapeInputCount>;
struct ShapeReading {
  ShapeValues values;
  std::array<std::optional<std::string>, kShapeInputCount> refusals;
};
ShapeReading ReadShapeTexts(const ShapeTexts& texts, const NumberFormatSettings& format);

// The texts of flat-top, no damage fluence: today's amplifier.
ShapeTexts FlatShapeTexts();

}  // namespace raylith

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "raylith/numeric/number_format.h"
#include "raylith/physics/pulse_amplification.h"  // kMostPasses

namespace raylith {

// The three values of the pulse, in the order the amplifier window asks
// for them and raylith-calc lists them.
enum class PulseInput { kInputEnergy, kPasses, kTransmission };
inline constexpr std::size_t kPulseInputCount = 3;
// A function, not an array object: the compiler puts such an object in
// writable data, and the libraries below the window hold none.
constexpr std::array<PulseInput, kPulseInputCount> AllPulseInputs() {
  return {PulseInput::kInputEnergy, PulseInput::kPasses, PulseInput::kTransmission};
}

// How a message names the value ("passes"), and its unit ("J"; empty for
// a pure number).
std::string_view PulseInputName(PulseInput input);
std::string_view PulseInputUnit(PulseInput input);

// Why a value read from a text is refused, as the end of a sentence that
// starts with the text ("is below 0"); nothing when it is in range: input
// energy finite and at least 0, passes a whole number from 1 to
// kMostPasses, transmission in (0, 1]. raylith-calc and the amplifier
// window refuse the same values for the same reasons.
std::optional<std::string> PulseValueRefusal(PulseInput input, double value);

// Sets the pulse's value of this input to a value it does not refuse.
void SetPulseValue(PulseInput input, AmplifierPulse& pulse, double value);

// A text of the amplifier window's box read in `format`: its value, or the
// message under the inputs ("passes: 2.5 is not a whole number from 1 to
// 1000").
struct PulseReading {
  double value = 0;
  std::optional<std::string> refusal;
};
PulseReading ReadPulseText(PulseInput input, const std::string& text, const NumberFormatSettings& format);

}  // namespace raylith

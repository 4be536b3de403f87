#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "raylith/numeric/number_format.h"
#include "raylith/physics/q_switched_laser.h"

namespace raylith {

// The three values of the Q-switched laser's resonator, in the order its
// window asks for them and raylith-calc lists them.
enum class ResonatorInput { kLoss, kReflectivity, kOpticalLength };
inline constexpr std::size_t kResonatorInputCount = 3;
// A function, not an array object: the libraries below the window hold no
// writable data.
constexpr std::array<ResonatorInput, kResonatorInputCount> AllResonatorInputs() {
  return {ResonatorInput::kLoss, ResonatorInput::kReflectivity, ResonatorInput::kOpticalLength};
}

// The word that asks for the best coupler instead of a reflectivity.
inline constexpr std::string_view kOptimumWord = "optimum";

// How a message names the value ("round-trip loss"), and its unit ("cm";
// empty for a pure number).
std::string_view ResonatorInputName(ResonatorInput input);
std::string_view ResonatorInputUnit(ResonatorInput input);

// Whether the input also takes kOptimumWord (ASCII case ignored) for a value.
bool TakesOptimumWord(ResonatorInput input);
bool IsOptimumWord(std::string_view text);

// Why a value is refused, as the end of a sentence that starts with the text
// ("is not in (0, 1)"); nothing when it is in range: loss and reflectivity
// in (0, 1), optical length finite and above 0. The window, raylith-calc
// and Python refuse the same values for the same reasons.
std::optional<std::string> ResonatorValueRefusal(ResonatorInput input, double value);

// Sets the resonator's value of this input to a value it does not refuse;
// none is the optimum coupler.
void SetResonatorValue(ResonatorInput input, QSwitchResonator& resonator, std::optional<double> value);

// A text read in `format`: its value (none for the optimum word), or the
// message under the inputs ("round-trip loss: 1 is not in (0, 1)").
struct ResonatorReading {
  std::optional<double> value;
  std::optional<std::string> refusal;
  std::string why;  // the refusal's end after the text, for a message that names the value otherwise
};
ResonatorReading ReadResonatorText(ResonatorInput input, const std::string& text, const NumberFormatSettings& format);

}  // namespace raylith

#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "raylith/screen/rod_screen.h"

namespace raylith {

// The values a user types into the window's boxes for one rod, each absent
// where its box keeps its starting text. At most one of diameter and area,
// and one of stored energy, gain and ln gain. raylith-calc's rows and the
// Python module's calls are such rods.
struct RodEntries {
  std::optional<std::string> diameter;
  std::optional<std::string> area;
  std::optional<std::string> stored_energy;
  std::optional<std::string> gain;
  std::optional<std::string> ln_gain;
  std::optional<std::string> rod_length;
};

struct RodRow {
  RodScreen screen;                  // as the window shows it, also after a failure
  std::optional<std::string> error;  // the message the window's report shows
};

// A user at the window just started (`starting`, made by RodScreen::Starting
// for the chosen medium; many rows share one): the rod length is in its box
// from the start (no Return there, which would recompute the stored energy
// from the gain box); then the diameter or the area is typed with Return;
// then the stored energy or the gain with Return, or, without either,
// "calculate" is clicked, whatever order the values were given in. The gain
// box reads its text in the form it is in: a gain puts it in the full
// gain's form and an ln gain in the logarithm's before the value is typed, whatever form the earlier actions
// left it in, and its caption names that form. The first failure ends the
// row.
RodRow ComputeRodRow(RodScreen starting, const RodEntries& entries);

}  // namespace raylith

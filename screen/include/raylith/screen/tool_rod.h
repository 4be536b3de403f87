#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "raylith/numeric/number_format.h"
#include "raylith/physics/stored_rod.h"
#include "raylith/screen/rod_screen.h"

namespace raylith {

// The rod a tool takes from a screen after a computing action: the medium
// that action loaded, the area as read back from the area text in the
// screen's number format, the stored energy as the action left it, and g0
// as ComputeGainExponent forms it from them. Reading the area back makes
// the tool follow the texts the user sees: after Return in the diameter
// box the stored area is the computed one, which its text rounds. The
// window's tools, raylith-calc's rows and the Python module all take this
// rod, so that every entry order gives the same digits. Throws
// raylith::Exception where the area text is no number or g0 cannot be formed.
StoredRod StoredRodOf(const RodScreen& screen);

// What a tool window is handed of the main window's rod: the rod, or which
// value it lacks, and the main window's texts that name it.
struct ToolRod {
  std::optional<StoredRod> rod;  // none while `missing` says why
  std::optional<std::string> missing;
  // While the main window's box names another medium than the one the rod
  // was computed for: the rod stays, and the tool says so.
  std::optional<std::string> note;
  NumberFormatSettings number_format;  // the texts' own
  std::int32_t medium_index = -1;      // the list's item; raylith-calc's position is one more
  std::string medium;                  // its list text, or the typed text that names none
  std::string diameter;                // cm, the main window's texts
  std::string area;                    // cm^2
  std::string stored_energy;           // J
};

// What a tool says before the main window has computed a rod.
inline constexpr std::string_view kNoRodYet = "no rod yet: the main window has computed nothing";

// What every tool's screen keeps of the rod it is handed, whatever it then
// computes from it: the rod or what it lacks, the note, and the main
// window's texts that name it. Its own rod texts start empty.
template <class ToolScreen>
void KeepToolRod(ToolScreen& s, const ToolRod& rod) {
  s.number_format = rod.number_format;
  s.rod = rod.rod;
  s.missing = rod.missing;
  s.note = rod.note;
  s.rod_texts = {};
  s.rod_texts.medium = rod.medium;
  s.rod_texts.area = rod.area;
  s.rod_texts.stored_energy = rod.stored_energy;
  s.medium_position = rod.medium_index + 1;
  s.diameter = rod.diameter;
}

// The rod after a computing action on `screen`; `failure` is the message
// the window reported, if the action failed.
ToolRod ToolRodAfterAction(const RodScreen& screen, const std::optional<std::string>& failure);

// What the tools get from a main window showing `now`: the rod of its last
// computing action, `computed`, or, before any, none. A box that names
// another medium than that rod's gets the note, and the rod stays: the
// window's own numbers are still that medium's until an action runs.
ToolRod RodForTools(const std::optional<ToolRod>& computed, const RodScreen& now);

}  // namespace raylith

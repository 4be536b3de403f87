#pragma once

#include <cstdint>
#include <string>

#include "raylith/physics/gain_relations.h"

namespace raylith::cli {

// What the window shows of the rod: the texts of its boxes and labels, and
// the form the gain box is in. Starts as the window starts, with one medium
// chosen in the list.
struct RodScreen {
  std::int32_t medium_index = 0;
  std::string diameter;
  std::string area;
  std::string stored_energy;
  std::string gain_caption;
  std::string gain;
  std::string pump_energy;
  std::string pump_power;
  std::string rod_length;
  GainForm gain_form = GainForm::kFullGain;

  // The window's starting texts, written with the current number format.
  static RodScreen Starting(std::int32_t medium_index);
};

// The window's actions on these texts, step for step as its handlers take
// them: every box is read afresh and every result written back as text, so
// the rounding of each text is the window's. An action that fails throws
// raylith::Exception and leaves what it wrote before the failing step.
// They leave the parameter list out: no rod value depends on it.
void DiameterEntered(RodScreen& screen);      // Return in the diameter box
void AreaEntered(RodScreen& screen);          // Return in the area box
void StoredEnergyEntered(RodScreen& screen);  // Return in the stored-energy box, or a click on "calculate"
void GainEntered(RodScreen& screen);          // Return in the gain box, read in the form it shows

// The medium of the screen is a three-level one, whose rod length the window
// shows and reads.
bool ShowsRodLength(const RodScreen& screen);

}  // namespace raylith::cli

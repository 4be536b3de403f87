#pragma once

#include "raylith/screen/rod_screen.h"

namespace raylith {

// The actions of the window by name, so that whoever runs one (the window,
// a test) can ask the model what it does to the rod instead of knowing it.
enum class RodAction {
  kMediumChosen,
  kCalculate,
  kDiameterEntered,
  kAreaEntered,
  kStoredEnergyEntered,
  kGainEntered,
  kGainFieldEntered,
};

// Runs the action's function of rod_screen.h on the screen.
void RunRodAction(RodAction action, RodScreen& screen);

// Whether the action computes the rod: its values, or its failure, are then
// the rod every tool takes. Choosing a medium and entering the gain box
// compute nothing; the rod stays the one the last computing action left.
bool Recalculates(RodAction action);

}  // namespace raylith

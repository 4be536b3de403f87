/*
 * Dispatches each rod-screen action to its handler, and tells which actions recalculate the rod.
 */
#include "raylith/screen/rod_actions.h"

namespace raylith {

void RunRodAction(RodAction action, RodScreen& screen) {
  switch (action) {
    case RodAction::kMediumChosen: MediumChosen(screen); return;
    case RodAction::kCalculate: Calculate(screen); return;
    case RodAction::kDiameterEntered: DiameterEntered(screen); return;
    case RodAction::kAreaEntered: AreaEntered(screen); return;
    case RodAction::kStoredEnergyEntered: StoredEnergyEntered(screen); return;
    case RodAction::kGainEntered: GainEntered(screen); return;
    case RodAction::kGainFieldEntered: GainFieldEntered(screen); return;
  }
}

bool Recalculates(RodAction action) {
  switch (action) {
    case RodAction::kMediumChosen:
    // Choosing a medium only loads and lists it, and entering the gain box only sets its caption;
    // the other five actions recompute the rod.
    case RodAction::kGainFieldEntered: return false;
    case RodAction::kCalculate:
    case RodAction::kDiameterEntered:
    case RodAction::kAreaEntered:
    case RodAction::kStoredEnergyEntered:
    case RodAction::kGainEntered: return true;
  }
  // Reached only for a value outside the enum's named cases.
  return false;
}

}  // namespace raylith

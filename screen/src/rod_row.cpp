#include "raylith/screen/rod_row.h"

#include <utility>

#include "raylith/numeric/errors.h"
#include "raylith/screen/reported_message.h"

namespace raylith {

RodRow ComputeRodRow(RodScreen starting, const RodEntries& entries) {
  RodRow row{std::move(starting), std::nullopt};
  RodScreen& screen = row.screen;
  if (entries.rod_length) screen.rod_length = *entries.rod_length;
  try {
    if (entries.diameter) {
      screen.diameter = *entries.diameter;
      DiameterEntered(screen);
    } else if (entries.area) {
      screen.area = *entries.area;
      AreaEntered(screen);
    }
    if (entries.stored_energy) {
      screen.stored_energy = *entries.stored_energy;
      StoredEnergyEntered(screen);
    } else if (entries.gain || entries.ln_gain) {
      // The box reads its text in the form it is in, which only the results
      // of the actions set: each option puts the box in its own form first,
      // so that the value is read as the option names it, and the caption
      // follows.
      const bool logarithm_given = entries.ln_gain.has_value();
      screen.gain_form = logarithm_given ? GainForm::kLogarithm : GainForm::kFullGain;
      GainFieldEntered(screen);
      screen.gain = logarithm_given ? *entries.ln_gain : *entries.gain;
      GainEntered(screen);
    } else {
      Calculate(screen);  // the click on "calculate"
    }
  } catch (const Exception& error) {
    row.error = ReportedMessage(error.Message());
  }
  return row;
}

}  // namespace raylith

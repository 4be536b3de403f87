#include "raylith/cli/rod_row.h"

#include <utility>

#include "raylith/cli/value_options.h"
#include "raylith/numeric/errors.h"
#include "raylith/screen/reported_message.h"

namespace raylith::cli {

namespace {

// Not an error of the window's: the gain box would read the typed value in
// its other form, which is never what the option asked for.
std::string GainFormMismatch(const RodScreen& screen, bool logarithm_given) {
  if (logarithm_given)
    return "--ln-gain: the gain box shows \"" + screen.gain_caption +
           "\" here and would read the value as the full gain; give it with --gain";
  return "--gain: the gain box shows \"" + screen.gain_caption +
         "\" here and would read the value as the logarithm; give it with --ln-gain";
}

}  // namespace

void EnterValue(RodEntries& entries, ValueInput input, std::string text) {
  if (const auto box = RuleOf(input).box) entries.*box = std::move(text);
}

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
      const bool logarithm_given = entries.ln_gain.has_value();
      if ((screen.gain_form == GainForm::kLogarithm) != logarithm_given) {
        row.error = ReportedMessage(GainFormMismatch(screen, logarithm_given));
        return row;
      }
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

}  // namespace raylith::cli

#include "raylith/screen/rod_screen.h"

#include "raylith/numeric/format.h"
#include "raylith/numeric/parse.h"
#include "raylith/physics/absorbed_pump.h"
#include "raylith/physics/active_medium.h"
#include "raylith/physics/parameter_report.h"
#include "raylith/physics/starting_rod.h"
#include "raylith/screen/typed_medium.h"

namespace raylith {

namespace {

// The number a box holds, read as the window reads it.
Extended Read(const RodScreen& screen, const std::string& text) { return ParseDecimal(text, screen.number_format); }

std::string Written(const RodScreen& screen, double value) { return FormatGeneral(value, screen.number_format); }

// Whether the box names a medium: the selected item, or else the item whose
// text was typed, which from then on counts as selected.
bool FindNamedMedium(RodScreen& screen) {
  if (screen.medium_index < 0) screen.medium_index = ItemNamedBy(screen.calculation.media, screen.medium_text);
  return screen.medium_index >= 0;
}

void SelectMedium(RodScreen& screen) {
  RodCalculation& c = screen.calculation;
  c.ActiveMedium = MediumValuesAt(c.media, screen.medium_index);
  screen.rod_length_shown = IsThreeLevel(c.ActiveMedium.level_count);
}

void ListMediumParameters(RodScreen& screen) {
  if (!screen.lists_parameters) return;
  const auto lines = MediumParameterLines(screen.calculation.ActiveMedium, screen.number_format);
  screen.parameter_lines.assign(lines.begin(), lines.end());
  ++screen.parameter_list_refills;
}

// A text that names no medium: nothing is loaded for it, and nothing of
// the medium before it stays in view.
void ShowNoMedium(RodScreen& screen) {
  screen.rod_length_shown = false;
  if (!screen.lists_parameters) return;
  screen.parameter_lines.clear();
  ++screen.parameter_list_refills;
}

// The steps every recalculating action starts with: the medium loaded and
// listed, and its saturation fluence, which the rest of the action uses.
// A box that names no medium stops the action before anything is touched;
// with a user's medium in the list, formatting its lines or forming Es can
// fail like any other step.
double LoadMediumAndSaturationFluence(RodScreen& screen) {
  if (!FindNamedMedium(screen)) throw EMediumNotInList(screen.medium_text);
  SelectMedium(screen);
  ListMediumParameters(screen);
  return ComputeSaturationFluence(screen.calculation.ActiveMedium);
}

void ShowGain(RodScreen& screen) {
  const GainForm form = ChooseGainForm(screen.calculation.RodValues.gain_exponent);
  // The number first: should it fail, the caption still names what the
  // field shows.
  std::string value = FormatGainValue(form, screen.calculation.RodValues.gain_exponent, screen.number_format);
  screen.gain_caption = GainFormCaption(form);
  screen.gain = std::move(value);
  screen.gain_form = form;
}

void UpdateAbsorbedPump(RodScreen& screen) {
  RodCalculation& c = screen.calculation;
  ComputeAbsorbedPumpEnergy(c.ActiveMedium, c.RodValues, [&screen] { return Read(screen, screen.rod_length); });
  screen.pump_energy = AbsorbedPumpEnergyCaption(c.RodValues, screen.number_format);
  screen.pump_power = AbsorbedPumpPowerCaption(c.ActiveMedium, c.RodValues, screen.number_format);
}

// The last steps that calculate and the rod's two boxes share: the stored
// energy read, the gain computed and shown, the pump.
void GainFromStoredEnergy(RodScreen& screen, double es) {
  RodState& rod = screen.calculation.RodValues;
  rod.stored_energy = Read(screen, screen.stored_energy).ToDouble();
  ComputeGainExponent(rod, es);
  ShowGain(screen);
  UpdateAbsorbedPump(screen);
}

}  // namespace

bool ShowsRodLengthRow(const MediumList& media, std::int32_t medium_index) {
  return IsThreeLevel(MediumValuesAt(media, medium_index).level_count);
}

RodScreen RodScreen::Starting(MediumList media, NumberFormatSettings number_format, std::int32_t medium_index) {
  RodScreen screen;
  screen.medium_index = medium_index;
  screen.number_format = number_format;
  screen.calculation.media = std::move(media);
  screen.diameter = Written(screen, kStartingRod.rod_diameter);
  screen.area = Written(screen, kStartingRod.rod_area);
  screen.stored_energy = Written(screen, kStartingRod.stored_energy);
  screen.gain_caption = GainFormCaption(GainForm::kFullGain);
  screen.gain = Written(screen, kStartingRod.full_gain);
  screen.rod_length = Written(screen, kStartingRod.rod_length);
  screen.pump_energy = "0";
  screen.pump_power = "0";
  return screen;
}

void MediumChosen(RodScreen& screen) {
  if (!FindNamedMedium(screen)) {
    ShowNoMedium(screen);
    return;
  }
  SelectMedium(screen);
  ListMediumParameters(screen);
}

void Calculate(RodScreen& screen) {
  const double es = LoadMediumAndSaturationFluence(screen);
  RodState& rod = screen.calculation.RodValues;
  // The diameter is not used here, but a text that is not a number still
  // stops the action.
  rod.rod_diameter = Read(screen, screen.diameter).ToDouble();
  rod.rod_area = Read(screen, screen.area).ToDouble();
  GainFromStoredEnergy(screen, es);
}

void StoredEnergyEntered(RodScreen& screen) { Calculate(screen); }

void DiameterEntered(RodScreen& screen) {
  const double es = LoadMediumAndSaturationFluence(screen);
  RodState& rod = screen.calculation.RodValues;
  rod.rod_diameter = Read(screen, screen.diameter).ToDouble();
  ComputeRodArea(rod);
  screen.area = Written(screen, rod.rod_area);
  GainFromStoredEnergy(screen, es);
}

void AreaEntered(RodScreen& screen) {
  const double es = LoadMediumAndSaturationFluence(screen);
  RodState& rod = screen.calculation.RodValues;
  rod.rod_area = Read(screen, screen.area).ToDouble();
  ComputeRodDiameter(rod);
  screen.diameter = Written(screen, rod.rod_diameter);
  GainFromStoredEnergy(screen, es);
}

void GainEntered(RodScreen& screen) {
  const double es = LoadMediumAndSaturationFluence(screen);
  RodState& rod = screen.calculation.RodValues;
  rod.rod_diameter = Read(screen, screen.diameter).ToDouble();
  rod.rod_area = Read(screen, screen.area).ToDouble();
  const Extended gain = Read(screen, screen.gain);
  // The field holds what its form says: the full gain, or its logarithm.
  if (screen.gain_form == GainForm::kFullGain)
    ComputeStoredEnergy(rod, es, gain);
  else
    ComputeStoredEnergyFromExponent(rod, es, gain);
  screen.stored_energy = Written(screen, rod.stored_energy);
  UpdateAbsorbedPump(screen);
}

// The focus entering the gain box only names the form the box is in: it
// loads no medium and computes nothing.
void GainFieldEntered(RodScreen& screen) { screen.gain_caption = GainFormCaption(screen.gain_form); }

}  // namespace raylith

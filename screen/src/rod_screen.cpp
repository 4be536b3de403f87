#include "raylith/screen/rod_screen.h"

#include "raylith/numeric/format.h"
#include "raylith/numeric/parse.h"
#include "raylith/physics/absorbed_pump.h"
#include "raylith/physics/active_medium.h"
#include "raylith/physics/parameter_report.h"
#include "raylith/physics/starting_rod.h"

namespace raylith {

namespace {

bool IsThreeLevel(const ActiveMediumValues& medium) { return medium.level_count == 3; }

void SelectMedium(RodScreen& screen) {
  ActiveMedium = LoadMedium(screen.medium_index);
  screen.rod_length_shown = IsThreeLevel(ActiveMedium);
}

void ListMediumParameters(RodScreen& screen) {
  if (!screen.lists_parameters) return;
  screen.parameter_lines = MediumParameterLines(ActiveMedium);
  ++screen.parameter_list_refills;
}

// The first steps of every recalculating action; they cannot fail.
double Prologue(RodScreen& screen) {
  SelectMedium(screen);
  ListMediumParameters(screen);
  return ComputeSaturationFluence();
}

void ShowGain(RodScreen& screen) {
  const GainForm form = ChooseGainForm();
  // The number first: should it fail, the caption still names what the
  // field shows.
  std::string value = FormatGainValue(form);
  screen.gain_caption = GainFormCaption(form);
  screen.gain = std::move(value);
  screen.gain_form = form;
}

void UpdateAbsorbedPump(RodScreen& screen) {
  ComputeAbsorbedPumpEnergy([&screen] { return ParseDecimal(screen.rod_length); });
  screen.pump_energy = AbsorbedPumpEnergyCaption();
  screen.pump_power = AbsorbedPumpPowerCaption();
}

// The last steps that calculate and the rod's two boxes share: the stored
// energy read, the gain computed and shown, the pump.
void GainFromStoredEnergy(RodScreen& screen, double es) {
  RodValues.stored_energy = ParseDecimal(screen.stored_energy).ToDouble();
  ComputeGainExponent(es);
  ShowGain(screen);
  UpdateAbsorbedPump(screen);
}

}  // namespace

bool ShowsRodLengthRow(std::int32_t medium_index) { return IsThreeLevel(LoadMedium(medium_index)); }

RodScreen RodScreen::Starting(std::int32_t medium_index) {
  RodScreen screen;
  screen.medium_index = medium_index;
  screen.diameter = FormatGeneral(kStartingRod.rod_diameter);
  screen.area = FormatGeneral(kStartingRod.rod_area);
  screen.stored_energy = FormatGeneral(kStartingRod.stored_energy);
  screen.gain_caption = GainFormCaption(GainForm::kFullGain);
  screen.gain = FormatGeneral(kStartingRod.full_gain);
  screen.rod_length = FormatGeneral(kStartingRod.rod_length);
  screen.pump_energy = "0";
  screen.pump_power = "0";
  return screen;
}

void MediumChosen(RodScreen& screen) {
  SelectMedium(screen);
  ListMediumParameters(screen);
}

void Calculate(RodScreen& screen) {
  const double es = Prologue(screen);
  // The diameter is not used here, but a text that is not a number still
  // stops the action.
  RodValues.rod_diameter = ParseDecimal(screen.diameter).ToDouble();
  RodValues.rod_area = ParseDecimal(screen.area).ToDouble();
  GainFromStoredEnergy(screen, es);
}

void StoredEnergyEntered(RodScreen& screen) { Calculate(screen); }

void DiameterEntered(RodScreen& screen) {
  const double es = Prologue(screen);
  RodValues.rod_diameter = ParseDecimal(screen.diameter).ToDouble();
  ComputeRodArea();
  screen.area = FormatGeneral(RodValues.rod_area);
  GainFromStoredEnergy(screen, es);
}

void AreaEntered(RodScreen& screen) {
  const double es = Prologue(screen);
  RodValues.rod_area = ParseDecimal(screen.area).ToDouble();
  ComputeRodDiameter();
  screen.diameter = FormatGeneral(RodValues.rod_diameter);
  GainFromStoredEnergy(screen, es);
}

void GainEntered(RodScreen& screen) {
  const double es = Prologue(screen);
  RodValues.rod_diameter = ParseDecimal(screen.diameter).ToDouble();
  RodValues.rod_area = ParseDecimal(screen.area).ToDouble();
  const Extended gain = ParseDecimal(screen.gain);
  // The field holds what its form says: the full gain, or its logarithm.
  if (screen.gain_form == GainForm::kFullGain)
    ComputeStoredEnergy(es, gain);
  else
    ComputeStoredEnergyFromExponent(es, gain);
  screen.stored_energy = FormatGeneral(RodValues.stored_energy);
  UpdateAbsorbedPump(screen);
}

void GainFieldEntered(RodScreen& screen) { screen.gain_caption = GainFormCaption(screen.gain_form); }

}  // namespace raylith

/*
 * Carries out the rod window's box actions on a RodScreen's texts. Each action first loads the
 * chosen medium into ActiveMedium and takes the saturation fluence from it. It then parses the
 * boxes it needs into the shared RodValues, runs the physics step that derives the missing value,
 * and formats that result back into the screen. Every action except a gain entry then refreshes
 * the gain box. Every action ends by refreshing the absorbed-pump captions, which read the rod
 * length box. Because all of this state is shared, the medium must be loaded before any RodValues
 * field is set.
 */
#include "cli/rod_screen.h"

#include "raylith/numeric/format.h"
#include "raylith/numeric/parse.h"
#include "raylith/physics/absorbed_pump.h"
#include "raylith/physics/active_medium.h"
#include "raylith/physics/medium_catalogue.h"
#include "raylith/physics/starting_rod.h"

namespace raylith::cli {

namespace {

// Reads a box the way the window does; a text that does not parse throws, leaving whatever the
// action wrote before this step.
Extended Parsed(const std::string& text) { return ParseDecimal(text); }

// Must run first in every action: it puts the screen's medium into the shared ActiveMedium that
// the later computations read. The saturation fluence it returns is then passed to them as es.
double Prologue(const RodScreen& screen) {
  ActiveMedium = LoadMedium(screen.medium_index);
  return ComputeSaturationFluence();
}

// The value is formatted before anything is assigned. If choosing or formatting the gain throws,
// the caption, text and form keep their old values.
void ShowGain(RodScreen& screen) {
  const GainForm form = ChooseGainForm();
  std::string value = FormatGainValue(form);
  screen.gain_caption = GainFormCaption(form);
  screen.gain = std::move(value);
  screen.gain_form = form;
}

// The rod length is handed over as a callable, so it is parsed only if ComputeAbsorbedPumpEnergy
// calls it.
void UpdateAbsorbedPump(RodScreen& screen) {
  ComputeAbsorbedPumpEnergy([&screen] { return Parsed(screen.rod_length); });
  screen.pump_energy = AbsorbedPumpEnergyCaption();
  screen.pump_power = AbsorbedPumpPowerCaption();
}

}  // namespace

RodScreen RodScreen::Starting(std::int32_t medium_index) {
  RodScreen screen;
  screen.medium_index = medium_index;
  screen.diameter = FormatGeneral(kStartingRod.rod_diameter);
  screen.area = FormatGeneral(kStartingRod.rod_area);
  screen.stored_energy = FormatGeneral(kStartingRod.stored_energy);
  screen.gain_caption = GainFormCaption(GainForm::kFullGain);
  screen.gain = FormatGeneral(kStartingRod.full_gain);
  // No pump has been computed yet, so the pump labels start at zero.
  screen.pump_energy = "0";
  screen.pump_power = "0";
  screen.rod_length = FormatGeneral(kStartingRod.rod_length);
  return screen;
}

// Only a three-level medium shows and reads the rod length box.
bool ShowsRodLength(const RodScreen& screen) { return LoadMedium(screen.medium_index).level_count == 3; }

void StoredEnergyEntered(RodScreen& screen) {
  const double es = Prologue(screen);
  RodValues.rod_diameter = Parsed(screen.diameter).ToDouble();
  RodValues.rod_area = Parsed(screen.area).ToDouble();
  RodValues.stored_energy = Parsed(screen.stored_energy).ToDouble();
  ComputeGainExponent(es);
  ShowGain(screen);
  UpdateAbsorbedPump(screen);
}

void DiameterEntered(RodScreen& screen) {
  const double es = Prologue(screen);
  RodValues.rod_diameter = Parsed(screen.diameter).ToDouble();
  ComputeRodArea();
  screen.area = FormatGeneral(RodValues.rod_area);
  RodValues.stored_energy = Parsed(screen.stored_energy).ToDouble();
  ComputeGainExponent(es);
  ShowGain(screen);
  UpdateAbsorbedPump(screen);
}

// The mirror of DiameterEntered: the diameter is derived from the typed area and written back as
// text.
void AreaEntered(RodScreen& screen) {
  const double es = Prologue(screen);
  RodValues.rod_area = Parsed(screen.area).ToDouble();
  ComputeRodDiameter();
  screen.diameter = FormatGeneral(RodValues.rod_diameter);
  RodValues.stored_energy = Parsed(screen.stored_energy).ToDouble();
  ComputeGainExponent(es);
  ShowGain(screen);
  UpdateAbsorbedPump(screen);
}

// Leaves the gain box as typed and derives the stored energy from it. The gain is read as a full
// gain or as an exponent, whichever form the box last showed.
void GainEntered(RodScreen& screen) {
  const double es = Prologue(screen);
  RodValues.rod_diameter = Parsed(screen.diameter).ToDouble();
  RodValues.rod_area = Parsed(screen.area).ToDouble();
  const Extended gain = Parsed(screen.gain);
  if (screen.gain_form == GainForm::kFullGain)
    ComputeStoredEnergy(es, gain);
  else
    ComputeStoredEnergyFromExponent(es, gain);
  screen.stored_energy = FormatGeneral(RodValues.stored_energy);
  UpdateAbsorbedPump(screen);
}

}  // namespace raylith::cli

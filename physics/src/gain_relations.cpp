#include "raylith/physics/gain_relations.h"

#include "raylith/numeric/format.h"
#include "raylith/physics/active_medium.h"

namespace raylith {

RodState RodValues;

namespace {
// This literal, not pi, and held in extended precision: both show in the
// last digits of the areas the window prints.
constexpr long double kPi = 0xc90fda6896c24ec5p-62L;  // nearest to 3.1415926
constexpr long double kQuarter = 0.25L;
constexpr double kFour = 4.0;
// Above this exponent the full gain (e^82 ≈ 4e35) is shown as its logarithm.
constexpr double kLargestShownExponent = 82.0;

void StoreEnergyFromExponent(double saturation_fluence) {
  RodValues.stored_energy = (Extended(saturation_fluence) * RodValues.gain_exponent * RodValues.rod_area).ToDouble();
}
}  // namespace

std::string_view GainFormCaption(GainForm form) { return form == GainForm::kFullGain ? "full gain" : "ln(full gain)"; }

double ComputeSaturationFluence() { return (Extended(ActiveMedium.hv_las) / ActiveMedium.sigma_las).ToDouble(); }

void ComputeRodArea() {
  const double d = RodValues.rod_diameter;
  RodValues.rod_area = (Extended(d) * kPi * d * kQuarter).ToDouble();
}

void ComputeRodDiameter() {
  const Extended t = Extended(RodValues.rod_area) * kFour / kPi;
  RodValues.rod_diameter = Sqrt(t).ToDouble();
}

double GainExponentOf(double stored_energy, double saturation_fluence, double rod_area) {
  return (Extended(stored_energy) / saturation_fluence / rod_area).ToDouble();
}

void ComputeGainExponent(double saturation_fluence) {
  RodValues.gain_exponent = GainExponentOf(RodValues.stored_energy, saturation_fluence, RodValues.rod_area);
}

void ComputeStoredEnergy(double saturation_fluence, Extended full_gain) {
  RodValues.gain_exponent = full_gain.ToDouble();
  RodValues.gain_exponent = Ln(RodValues.gain_exponent).ToDouble();
  StoreEnergyFromExponent(saturation_fluence);
}

void ComputeStoredEnergyFromExponent(double saturation_fluence, Extended gain_exponent) {
  RodValues.gain_exponent = gain_exponent.ToDouble();
  StoreEnergyFromExponent(saturation_fluence);
}

GainForm ChooseGainForm() {
  return Extended(kLargestShownExponent) > Extended(RodValues.gain_exponent) ? GainForm::kFullGain
                                                                             : GainForm::kLogarithm;
}

std::string FormatGainValue(GainForm form) {
  if (form == GainForm::kFullGain) return FormatGeneral(Exp(RodValues.gain_exponent));
  return FormatGeneral(RodValues.gain_exponent);
}

}  // namespace raylith

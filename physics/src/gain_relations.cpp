#include "raylith/physics/gain_relations.h"

#include "raylith/numeric/format.h"

namespace raylith {

namespace {
// This literal, not pi, and held in extended precision: both show in the
// last digits of the areas the window prints.
constexpr long double kPi = 0xc90fda6896c24ec5p-62L;  // nearest to 3.1415926
// A circle's area is pi r^2, with r^2 = d^2 / 4.
constexpr long double kSquaredRadiusPerSquaredDiameter = 0.25L;
constexpr double kSquaredDiameterPerSquaredRadius = 4.0;
// Above this exponent the full gain (e^82 ≈ 4e35) is shown as its logarithm.
constexpr double kLargestShownExponent = 82.0;

void StoreEnergyFromExponent(RodState& rod, double saturation_fluence) {
  rod.stored_energy = (Extended(saturation_fluence) * rod.gain_exponent * rod.rod_area).ToDouble();
}
}  // namespace

std::string_view GainFormCaption(GainForm form) { return form == GainForm::kFullGain ? "full gain" : "ln(full gain)"; }

double ComputeSaturationFluence(const ActiveMediumValues& medium) {
  return (Extended(medium.hv_las) / medium.sigma_las).ToDouble();
}

void ComputeRodArea(RodState& rod) {
  const double d = rod.rod_diameter;
  rod.rod_area = (Extended(d) * kPi * d * kSquaredRadiusPerSquaredDiameter).ToDouble();
}

void ComputeRodDiameter(RodState& rod) {
  const Extended t = Extended(rod.rod_area) * kSquaredDiameterPerSquaredRadius / kPi;
  rod.rod_diameter = Sqrt(t).ToDouble();
}

double GainExponentOf(double stored_energy, double saturation_fluence, double rod_area) {
  return (Extended(stored_energy) / saturation_fluence / rod_area).ToDouble();
}

void ComputeGainExponent(RodState& rod, double saturation_fluence) {
  rod.gain_exponent = GainExponentOf(rod.stored_energy, saturation_fluence, rod.rod_area);
}

void ComputeStoredEnergy(RodState& rod, double saturation_fluence, Extended full_gain) {
  rod.gain_exponent = full_gain.ToDouble();
  rod.gain_exponent = Ln(rod.gain_exponent).ToDouble();
  StoreEnergyFromExponent(rod, saturation_fluence);
}

void ComputeStoredEnergyFromExponent(RodState& rod, double saturation_fluence, Extended gain_exponent) {
  rod.gain_exponent = gain_exponent.ToDouble();
  StoreEnergyFromExponent(rod, saturation_fluence);
}

GainForm ChooseGainForm(double gain_exponent) {
  return Extended(kLargestShownExponent) > Extended(gain_exponent) ? GainForm::kFullGain : GainForm::kLogarithm;
}

std::string FormatGainValue(GainForm form, double gain_exponent, const NumberFormatSettings& format) {
  if (form == GainForm::kFullGain) return FormatGeneral(Exp(gain_exponent), format);
  return FormatGeneral(gain_exponent, format);
}

}  // namespace raylith

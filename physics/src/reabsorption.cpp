/*
 * Divides saturation fluence and stored energy by the inversion each emission removes: one for the
 * upper-level ion plus σ_abs/σ_las, so σ_abs = 0.25 σ_las gives a loss of 1.25.
 */
#include "raylith/physics/reabsorption.h"

namespace raylith {

namespace {
// The inversion an emission removes from the upper level alone.
constexpr long double kUpperIonEmptied = 1.0L;
}  // namespace

Extended InversionLossPerEmission(double sigma_las, double sigma_abs) {
  return Extended(kUpperIonEmptied) + Extended(sigma_abs) / sigma_las;
}

Extended AmplifierSaturationFluence(double saturation_fluence, const Extended& inversion_loss) {
  return Extended(saturation_fluence) / inversion_loss;
}

Extended ExtractableEnergy(double stored_energy, const Extended& inversion_loss) {
  return Extended(stored_energy) / inversion_loss;
}

Extended TransparencyFraction(double sigma_las, double sigma_abs) {
  // σ_abs / (σ_las + σ_abs): equal cross sections give 0.5.
  return Extended(sigma_abs) / (Extended(sigma_las) + sigma_abs);
}

}  // namespace raylith

#pragma once

namespace raylith {

// What a calculation on the window's rod starts from (the amplifier, the
// Q-switched laser): the rod as the window's actions leave it, and the
// medium's saturation fluence Es and cross-sections, from which each forms
// γ (InversionLossPerEmission).
struct StoredRod {
  double rod_area = 0;            // cm^2
  double stored_energy = 0;       // J
  double saturation_fluence = 0;  // Es, J/cm^2 (ComputeSaturationFluence)
  double sigma_las = 0;           // cm^2, above 0
  double sigma_abs = 0;           // cm^2, at least 0: ActiveMediumValues::sigma_abs (ruby's is its sigma_las)
  double gain_exponent = 0;       // g0 = ln(small-signal gain), as ComputeGainExponent stores it
};

}  // namespace raylith

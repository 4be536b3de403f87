#pragma once

#include <cstdint>

#include "raylith/numeric/extended.h"
#include "raylith/physics/medium_catalogue.h"

namespace raylith {

// A medium whose lower laser level holds ions absorbs at its own laser
// wavelength: a true three-level one (ruby, the lower level the ground
// state) as strongly as it emits, a quasi-three-level one (ytterbium,
// thulium, erbium: the lower level thermally filled) by its absorption
// cross-section sigma_abs, a four-level one not at all. Each value here is
// formed in extended precision and left unrounded; whoever shows or stores
// one rounds it once.

// Active ions per cm^3 that a three-level rod bleaches when its medium does
// not give its own: ruby's.
inline constexpr double kRubyIonDensity = 2.25e19;

// The sigma_abs of a medium that does not give one: none for four levels;
// for three, every lower-level ion absorbs as strongly as an upper one
// emits. So the built-in media keep γ = 1 and 2 and ruby's half of the ions.
constexpr double DefaultAbsorptionCrossSection(double sigma_las, std::int32_t level_count) {
  return IsThreeLevel(level_count) ? sigma_las : 0.0;
}

// γ = 1 + sigma_abs / sigma_las: the units of inversion one stimulated
// emission removes, as it both empties an upper ion and fills a lower one
// that then absorbs.
Extended InversionLossPerEmission(double sigma_las, double sigma_abs);

// The amplifier's saturation fluence Fsat = hν / (sigma_las + sigma_abs),
// formed as Es / γ from the Es the window shows.
Extended AmplifierSaturationFluence(double saturation_fluence, const Extended& inversion_loss);

// The part of the stored energy that a pulse can take out: stored / γ.
Extended ExtractableEnergy(double stored_energy, const Extended& inversion_loss);

// The share of the ions a three-level rod must raise before it is
// transparent at the laser wavelength: sigma_abs / (sigma_las + sigma_abs),
// exactly 0.5 when sigma_abs = sigma_las.
Extended TransparencyFraction(double sigma_las, double sigma_abs);

}  // namespace raylith

/*
 * Works out the pump energy the rod must absorb to hold its stored energy. The stored energy is
 * scaled by lambda_las / lambda_pump and divided by the kept share, 1 − pump_loss. Three-level
 * media first add the energy that bleaches the rod. The power caption divides that energy by
 * tau_las.
 */
#include "raylith/physics/absorbed_pump.h"

#include "raylith/numeric/format.h"
#include "raylith/physics/reabsorption.h"

namespace raylith {

namespace {
// The absorbed pump energy as a whole, of which pump_loss is lost.
constexpr long double kWholePump = 1.0L;
}  // namespace

Extended BleachingEnergy(const ActiveMediumValues& m, double rod_area, double rod_length) {
  return Extended(rod_area) * rod_length * m.ion_density * m.hv_las * TransparencyFraction(m.sigma_las, m.sigma_abs);
}

void ComputeAbsorbedPumpEnergy(const ActiveMediumValues& m, RodState& rod, const RodLengthSource& rod_length_source) {
  if (IsThreeLevel(m.level_count)) {
    // Each partial result is written back to the rod and rounded to double before the next step,
    // so the bleaching term is added to a binary64 value.
    rod.absorbed_pump_energy = (Extended(m.lambda_las) * rod.stored_energy / m.lambda_pump).ToDouble();
    // The length source is called only on the three-level path.
    const double rod_length = rod_length_source().ToDouble();
    rod.absorbed_pump_energy = (BleachingEnergy(m, rod.rod_area, rod_length) + rod.absorbed_pump_energy).ToDouble();
    const Extended kept = Extended(kWholePump) - m.pump_loss;
    rod.absorbed_pump_energy = (rod.absorbed_pump_energy / kept).ToDouble();
  } else {
    // Example: 1 J stored, a wavelength ratio of 1.3 and pump_loss 0.35 give 1.3 / 0.65 = 2 J.
    rod.absorbed_pump_energy =
        (Extended(m.lambda_las) * rod.stored_energy / m.lambda_pump / (Extended(kWholePump) - m.pump_loss)).ToDouble();
  }
}

std::string AbsorbedPumpEnergyCaption(const RodState& rod, const NumberFormatSettings& format) {
  return FormatBrief(rod.absorbed_pump_energy, format) + " J";
}

double AbsorbedPumpPower(const ActiveMediumValues& medium, const RodState& rod) {
  return (Extended(rod.absorbed_pump_energy) / medium.tau_las).ToDouble();
}

std::string AbsorbedPumpPowerCaption(const ActiveMediumValues& medium, const RodState& rod,
                                     const NumberFormatSettings& format) {
  return FormatBrief(AbsorbedPumpPower(medium, rod), format) + " W";
}

}  // namespace raylith

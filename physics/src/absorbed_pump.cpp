#include "raylith/physics/absorbed_pump.h"

#include "raylith/numeric/format.h"
#include "raylith/physics/active_medium.h"
#include "raylith/physics/gain_relations.h"

namespace raylith {

namespace {
// Active ions per cm^3 of a three-level rod that must be pumped before it
// stores anything, and the half of them that reaches inversion.
constexpr long double kIonsPerCubicCentimetre = 2.25e19L;
constexpr long double kHalf = 0.5L;
constexpr long double kOne = 1.0L;
constexpr std::int32_t kThreeLevel = 3;
}  // namespace

void ComputeAbsorbedPumpEnergy(const RodLengthSource& rod_length_source) {
  const ActiveMediumValues& m = ActiveMedium;
  RodState& rod = RodValues;
  if (m.level_count == kThreeLevel) {
    rod.absorbed_pump_energy = (Extended(m.lambda_las) * rod.stored_energy / m.lambda_pump).ToDouble();
    const double rod_length = rod_length_source().ToDouble();
    rod.absorbed_pump_energy =
        (Extended(rod.rod_area) * rod_length * kIonsPerCubicCentimetre * m.hv_las * kHalf + rod.absorbed_pump_energy)
            .ToDouble();
    const Extended kept = Extended(kOne) - m.pump_loss;
    rod.absorbed_pump_energy = (rod.absorbed_pump_energy / kept).ToDouble();
  } else {
    rod.absorbed_pump_energy =
        (Extended(m.lambda_las) * rod.stored_energy / m.lambda_pump / (Extended(kOne) - m.pump_loss)).ToDouble();
  }
}

std::string AbsorbedPumpEnergyCaption() { return FormatBrief(RodValues.absorbed_pump_energy) + " J"; }

double AbsorbedPumpPower() { return (Extended(RodValues.absorbed_pump_energy) / ActiveMedium.tau_las).ToDouble(); }

std::string AbsorbedPumpPowerCaption() { return FormatBrief(AbsorbedPumpPower()) + " W"; }

}  // namespace raylith

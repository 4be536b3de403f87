#include "raylith/physics/active_medium.h"

#include "raylith/numeric/extended.h"
#include "raylith/physics/reabsorption.h"

namespace raylith {

namespace {
// h·c in J·m, held as the extended number nearest to 1.986e-25: a binary64
// constant would change the last bit of hv_las for eight of the media.
constexpr long double kPlanckTimesLightSpeed = 0xf5dada306b8983f0p-146L;
}  // namespace

ActiveMediumValues MediumValues(const LaserMedium& entry) {
  ActiveMediumValues m;
  m.sigma_las = entry.sigma_las;
  m.lambda_las = entry.lambda_las;
  m.tau_las = entry.tau_las;
  m.lambda_pump = entry.lambda_pump;
  m.pump_loss = entry.pump_loss;
  m.level_count = entry.level_count;
  m.sigma_abs = entry.sigma_abs.value_or(DefaultAbsorptionCrossSection(entry.sigma_las, entry.level_count));
  m.ion_density = entry.ion_density.value_or(kRubyIonDensity);
  m.hv_las = (Extended(kPlanckTimesLightSpeed) / entry.lambda_las).ToDouble();
  return m;
}

ActiveMediumValues MediumValuesAt(const MediumList& list, std::int32_t item_index) {
  const std::uint32_t index = static_cast<std::uint32_t>(item_index);
  return MediumValues(list[index < list.size() ? index : 0]);
}

}  // namespace raylith

#include "raylith/screen/amplifier_row.h"

#include "raylith/numeric/format.h"
#include "raylith/physics/active_medium.h"
#include "raylith/physics/gain_relations.h"

namespace raylith {

StoredRod AmplifierRodOf(const RodCalculation& calculation) {
  const RodState& rod = calculation.RodValues;
  const double es = ComputeSaturationFluence(calculation.ActiveMedium);
  const ActiveMediumValues& medium = calculation.ActiveMedium;
  return {rod.rod_area,     rod.stored_energy, es,
          medium.sigma_las, medium.sigma_abs,  GainExponentOf(rod.stored_energy, es, rod.rod_area)};
}

AmplifierTexts AmplifierTextsOf(const AmplificationResult& result, const NumberFormatSettings& format) {
  static constexpr auto kQuantities = AmplifierQuantities();
  AmplifierTexts texts;
  for (std::size_t i = 0; i < kQuantities.size(); ++i)
    if (kQuantities[i].result)
      if (const std::optional<double> value = kQuantities[i].result(result)) texts[i] = FormatGeneral(*value, format);
  return texts;
}

}  // namespace raylith

/*
 * Turns an amplification result into the texts of the amplifier's quantities, one per table entry,
 * written in the given number format; entries with no result function, or whose function gives no
 * value, stay empty, and a plain run is first wrapped as a shaped one.
 */
#include "raylith/screen/amplifier_row.h"

#include "raylith/numeric/format.h"

namespace raylith {

AmplifierTexts AmplifierTextsOf(const ShapedAmplification& result, const NumberFormatSettings& format) {
  static constexpr auto kQuantities = AmplifierQuantities();
  AmplifierTexts texts;
  for (std::size_t i = 0; i < kQuantities.size(); ++i)
    if (kQuantities[i].result)
      if (const std::optional<double> value = kQuantities[i].result(result)) texts[i] = FormatGeneral(*value, format);
  return texts;
}

AmplifierTexts AmplifierTextsOf(const AmplificationResult& result, const NumberFormatSettings& format) {
  ShapedAmplification shaped;
  shaped.run = result;
  return AmplifierTextsOf(shaped, format);
}

}  // namespace raylith

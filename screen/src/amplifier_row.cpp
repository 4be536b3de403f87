#include "raylith/screen/amplifier_row.h"

#include "raylith/numeric/format.h"

namespace raylith {

AmplifierTexts AmplifierTextsOf(const AmplificationResult& result, const NumberFormatSettings& format) {
  static constexpr auto kQuantities = AmplifierQuantities();
  AmplifierTexts texts;
  for (std::size_t i = 0; i < kQuantities.size(); ++i)
    if (kQuantities[i].result)
      if (const std::optional<double> value = kQuantities[i].result(result)) texts[i] = FormatGeneral(*value, format);
  return texts;
}

}  // namespace raylith

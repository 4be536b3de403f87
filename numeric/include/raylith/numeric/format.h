#pragma once

#include <string>

#include "raylith/numeric/extended.h"
#include "raylith/numeric/number_format.h"

namespace raylith {

// At most 15 significant digits, positional between 1e-5 and 1e15, with the
// format's decimal separator. The two forms differ in their first rounding
// stage (17 digits for binary64, 21 for extended), so the same number can
// give different last digits in the two forms.
std::string FormatGeneral(double value, const NumberFormatSettings& format);
std::string FormatGeneral(long double value, const NumberFormatSettings& format);
inline std::string FormatGeneral(Extended value, const NumberFormatSettings& format) {
  return FormatGeneral(value.Value(), format);
}

// At most 2 significant digits: the short captions of the pump results.
std::string FormatBrief(double value, const NumberFormatSettings& format);

}  // namespace raylith

#pragma once

#include <string_view>

#include "raylith/numeric/extended.h"
#include "raylith/numeric/number_format.h"

namespace raylith {

// Reads a decimal numeral (optional sign, fraction and exponent, written
// with the current decimal separator) or one of the words "Inf" and "Nan".
// Fails with EConvertError, whose message quotes the text exactly as given.
// The value is never rounded to binary64 here: the caller's store does that.
Extended ParseDecimal(std::string_view text, const NumberFormatSettings& format);

}  // namespace raylith

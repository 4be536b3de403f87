#pragma once

#include <string_view>

#include "raylith/numeric/number_format.h"

namespace raylith::cli {

// Refuses, with UsageError, a number of an option (a single value or one
// part of a sweep) that a reader of the user's locale would take for a
// grouped one: where "." groups thousands, "1.000" is one thousand to that
// reader, while the command line reads "." as the decimal point. The
// message names the option and how to write each reading. Other texts, and
// every text where "." groups nothing, pass.
void RefuseGroupedNumber(std::string_view option, std::string_view number, const NumberFormatSettings& locale);

}  // namespace raylith::cli

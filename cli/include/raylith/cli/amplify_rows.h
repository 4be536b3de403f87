#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "raylith/cli/calc_context.h"
#include "raylith/cli/command_line.h"
#include "raylith/cli/value_axes.h"

namespace raylith::cli {

// The amplify command's rows: for every combination of the media and the
// axes' points (the media slowest, the last axis fastest), the rod that the
// rod command computes for the same box values, and the pulse sent through
// it; a row per point, or with `each_pass` a row per pass. Each row is
// written before the next is made. False when a row failed, its rod (the
// rod's own message) or its amplifier, or when the output failed.
bool WriteAmplifierRows(std::ostream& out, OutputFormat format, const CalcContext& context,
                        const std::vector<std::int32_t>& media, const std::vector<Axis>& axes, bool each_pass);

}  // namespace raylith::cli

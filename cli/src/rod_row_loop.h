#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "calc_context.h"
#include "raylith/cli/rod_row.h"
#include "raylith/cli/table_writer.h"
#include "raylith/cli/value_axes.h"

namespace raylith::cli {

// The fields that a failed row keeps in the text table, before its message:
// the medium's position and name, the first two columns of every table of
// rows.
inline constexpr std::size_t kFieldsKeptOnError = 2;

// Turns one computed rod row into the rows written for it; false when one
// of them failed.
using WriteRowsOf = std::function<bool(std::int32_t medium_index, const Combinations& values, RodRow& row)>;

// The loop of the rod, amplify and qswitch commands: for every combination of the
// media and the axes' points, the media slowest and the last axis fastest,
// the rod row of a window just started with that medium chosen, handed to
// `write_rows`. Each row is written before the next is made. False when a
// row failed, and as soon as the output fails (the rest is not computed).
bool WriteRodRowLoop(TableWriter& writer, const CalcContext& context, const std::vector<std::int32_t>& media,
                     const std::vector<Axis>& axes, const WriteRowsOf& write_rows);

}  // namespace raylith::cli

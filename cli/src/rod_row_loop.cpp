/*
 * Runs the rod row loop: a freshly started screen for each medium, and for each combination of
 * axis points a row computed from the entries and handed to the caller's writer.
 */
#include "rod_row_loop.h"

namespace raylith::cli {

bool WriteRodRowLoop(TableWriter& writer, const CalcContext& context, const std::vector<std::int32_t>& media,
                     const std::vector<Axis>& axes, const WriteRowsOf& write_rows) {
  bool all_succeeded = true;
  for (std::int32_t index : media) {
    RodScreen starting = RodScreen::Starting(context.media, context.number_format, index);
    starting.lists_parameters = false;  // no row prints the list
    // A new Combinations for each medium, so every medium sweeps all of the points.
    Combinations combination(axes);
    do {
      RodEntries entries;
      for (std::size_t a = 0; a < axes.size(); ++a) EnterValue(entries, axes[a].input, combination.TextAt(a));
      RodRow row = ComputeRodRow(starting, entries);
      if (!write_rows(index, combination, row)) all_succeeded = false;
      // Checked after every row, so broken output stops the loop before any more rows are
      // computed.
      if (writer.Failed()) return false;
    } while (combination.Next());
  }
  return all_succeeded;
}

}  // namespace raylith::cli

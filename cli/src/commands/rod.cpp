/*
 * Writes the rod command's rows. For each medium and each combination of swept box values,
 * WriteRodRowLoop supplies a RodRow whose screen holds the window's texts, and the callback turns
 * them into one table row. Columns follow kRodTable in order, skipping quantities without a calc
 * column. Position and medium are filled here; the other columns are moved out of the screen's
 * texts. A failed row keeps its position and medium and carries the window's message, and
 * RunRodCommand then returns kExitRowFailed.
 */
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <utility>
#include "commands/command_run.h"

#include "raylith/cli/calc.h"
#include "raylith/cli/medium_choice.h"
#include "raylith/cli/rod_row.h"
#include "raylith/cli/table_writer.h"
#include "raylith/cli/value_axes.h"
#include "raylith/screen/rod_quantities.h"
#include "rod_row_loop.h"

namespace raylith::cli {

namespace {

Field Text(std::string_view text) { return std::string(text); }

constexpr auto kRodTable = RodQuantities();
// The loop below counts only the quantities with calc_column set, so kRodColumns has to list
// exactly those, in kRodTable's order.
constexpr auto kRodColumns = RodColumns();

// A pump caption's number: the brief digits before its unit.
std::string WithoutUnit(std::string caption, std::string_view unit) {
  // The unit is stripped only when the caption ends in a space and then the unit, with text before
  // it. With unit "J", "29 J" gives "29", while "J" alone and "29J" are returned unchanged.
  if (caption.ends_with(unit) && caption.size() > unit.size() && caption[caption.size() - unit.size() - 1] == ' ')
    caption.resize(caption.size() - unit.size() - 1);
  return caption;
}

// The fields the row fills itself; the window's texts fill the rest.
constexpr std::size_t kRodPosition = IndexOfKey(kRodColumns, "position");
constexpr std::size_t kRodMedium = IndexOfKey(kRodColumns, "medium");
// The rod_length column is blanked after the loop whenever the window hides that row.
constexpr std::size_t kRodLength = IndexOfKey(kRodColumns, "rod_length");
// An error row keeps only the first kFieldsKeptOnError fields, so position and medium must fall
// among them.
static_assert(kRodPosition < kFieldsKeptOnError && kRodMedium < kFieldsKeptOnError, "an error row keeps the medium");

// Every combination of the media and the axes' points, a row each.
bool WriteRods(std::ostream& out, OutputFormat format, const CalcContext& context,
               const std::vector<std::int32_t>& media, const std::vector<Axis>& axes) {
  // A single rod prints as the list of name, value and unit; several rods make a table.
  TableWriter writer(out, format, kRodColumns, ErrorField::kLast, OneRow::kList);
  writer.WriteHeader();
  std::array<Field, kRodColumns.size()> fields;
  // The text format keeps the window's captions, unit and all. csv and json strip the unit from
  // captions that hold one, leaving the bare number.
  const bool captions = format == OutputFormat::kText;
  const bool all_succeeded =
      WriteRodRowLoop(writer, context, media, axes, [&](std::int32_t index, const Combinations&, RodRow& row) {
        RodScreen& s = row.screen;
        fields.fill(std::nullopt);  // a column added without a field here stays empty, not last row's
        fields[kRodPosition] = std::to_string(context.positions.PositionOf(index));
        fields[kRodMedium] = Text(ListText(context.media, index));
        // column advances only for calc_column quantities, so it walks in step with kRodColumns
        // while q walks every quantity in kRodTable.
        std::size_t column = 0;
        for (const RodQuantity& q : kRodTable) {
          if (!q.calc_column) continue;
          if (q.text) {
            // The text is moved out of the row's screen, which this callback does not read again.
            std::string& text = s.*q.text;
            fields[column] =
                captions || !q.text_holds_unit ? std::move(text) : WithoutUnit(std::move(text), q.quantity.unit);
          }
          // The counter advances even when q has no text, leaving that column to position, medium
          // or the cleared value.
          ++column;
        }
        // As the window shows the row: loading the medium, the first step of
        // every action, shows or hides it; should that step fail (a user's
        // medium whose photon energy overflows), the row stays hidden.
        if (!s.rod_length_shown) fields[kRodLength] = std::nullopt;
        // An error row keeps only the first kFieldsKeptOnError fields beside the message, which
        // are enough to name the position and the medium.
        writer.WriteRow(fields, row.error, kFieldsKeptOnError);
        // Returning false marks the run as failed while the loop goes on to the next combination.
        return !row.error;
      });
  writer.Finish();
  return all_succeeded;
}

}  // namespace

// Returns the rod command's usage lines, its summary for the command list and its description, in
// the order that the help builder reads them.
CommandHelpTexts RodHelp() {
  return {
      "raylith-calc rod MEDIUM [--diameter D | --area A]\n"
      "                               [--stored-energy E | --gain G | --ln-gain L]\n"
      "                               [--rod-length L] [--log] [--format text|csv|json]\n",
      "the rod, stored energy, gain and absorbed pump the window shows",
      "What the window shows when, just started with MEDIUM chosen, a user types the\n"
      "diameter or the area and presses Return, then the stored energy or the gain\n"
      "and presses Return; without either of the last, \"calculate\" is clicked. A box\n"
      "without a value keeps its starting text (diameter 0.5, area 0.1963, stored\n"
      "energy 1, gain 1, rod length 10). The rod length is in its box from the start.\n"
      "--gain types the full gain and --ln-gain its natural logarithm, whatever form\n"
      "the gain box was in: the box reads the value in the option's form, as it does\n"
      "while it shows that form, and its caption names it (the window's actions show\n"
      "the logarithm from a gain of e^82 up).\n\n"
      "Any value may be a sweep START:STOP:COUNT: COUNT points from START to STOP,\n"
      "ends included, evenly spaced, or geometrically with --log (both ends non-zero\n"
      "and of the same sign); each point is typed as the window would write it.\n"
      "Several sweeps and all give every combination, the medium varying slowest and\n"
      "the last option fastest.\n\n"
      "A row whose computation fails shows the window's error message and the run\n"
      "goes on; the exit code is then 1.\n\n"
      "Columns: diameter (cm), area (cm^2), stored_energy (J), gain_caption and gain\n"
      "as the window shows them, absorbed_pump_energy (J) and absorbed_pump_power (W)\n"
      "with the window's two significant digits (the text format writes the window's\n"
      "captions, unit and all), rod_length (cm; three-level media only).\n\n"
      "  $ raylith-calc rod ruby --diameter 0.8 --stored-energy 3 --rod-length 12\n"
      "  no                            5\n"
      "  medium         Ruby (Al2O3:Cr)\n"
      "  diameter                    0.8  cm\n"
      "  area                0.502654816  cm^2\n"
      "  stored energy                 3  J\n"
      "  gain shown as  full gain\n"
      "  gain           1.68438538105441\n"
      "  pump energy                29 J\n"
      "  pump power              9.7E3 W\n"
      "  rod length                   12  cm\n"
      "\n",
  };
}

int RunRodCommand(const CommandRun& run) {
  const std::vector<std::int32_t> chosen = ChosenMedia(run);
  // The axes are read before the table starts, so a bad sweep fails before any row is written.
  const std::vector<Axis> axes = ReadAxes(run.invocation, run.user_format, run.context.number_format);
  return WriteRods(run.out, run.invocation.format, run.context, chosen, axes) ? 0 : kExitRowFailed;
}

}  // namespace raylith::cli

/*
 * Writes the qswitch command's rows. For each medium and each combination of swept box values, it
 * takes the rod that the rod command would compute, builds the resonator from the same values, and
 * writes either one row of the Q-switched pulse's quantities or, with pulse rows, one row per
 * point of the pulse against time. RunQSwitchCommand reads the media and axes and checks the
 * resonator values before any output. It then hands them to WriteQSwitchRows, which drives
 * WriteRodRowLoop with one callback per row. That callback reuses a single QSwitchTexts buffer:
 * FillInputs refills the inputs, FillResults overlays the computed columns, and CurveShared copies
 * the shared prefix for curve rows.
 */
#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "commands/command_run.h"
#include "raylith/cli/calc.h"
#include "raylith/cli/medium_choice.h"
#include "raylith/cli/rod_row.h"
#include "raylith/cli/table_writer.h"
#include "raylith/cli/value_axes.h"
#include "raylith/numeric/errors.h"
#include "raylith/numeric/format.h"
#include "raylith/screen/qswitch_quantities.h"
#include "raylith/screen/qswitch_screen.h"
#include "raylith/screen/reported_message.h"
#include "raylith/screen/tool_rod.h"
#include "resonator_values.h"
#include "rod_row_loop.h"

namespace raylith::cli {

namespace {

// kTable describes every column of the plain table, and kTable[i].result marks which columns come
// from the computed outcome rather than from the inputs.
constexpr auto kTable = QSwitchQuantities();
constexpr auto kColumns = QuantitiesOf(kTable);
constexpr auto kCurveColumns = QSwitchCurveQuantities();
// An error row keeps only the first kFieldsKeptOnError fields, so position and medium must fall
// among them, or a failed row would not say which medium failed.
static_assert(QSwitchIndex("position") < kFieldsKeptOnError && QSwitchIndex("medium") < kFieldsKeptOnError,
              "an error row keeps the medium");

// What a row shows of its rod and resonator, whatever the laser makes of
// them: the rod's texts copied, for the rod is read back from them.
void FillInputs(QSwitchTexts& fields, const CalcContext& context, std::int32_t index, const RodScreen& screen,
                const QSwitchResonator& resonator) {
  const NumberFormatSettings& f = context.number_format;
  // The buffer is shared across rows, so it is cleared first. Otherwise a row without a
  // reflectivity, or a failed row, would show the previous row's texts in those columns.
  fields.fill(std::nullopt);
  fields[QSwitchIndex("position")] = std::to_string(context.positions.PositionOf(index));
  fields[QSwitchIndex("medium")] = std::string(ListText(context.media, index));
  fields[QSwitchIndex("diameter")] = screen.diameter;
  fields[QSwitchIndex("area")] = screen.area;
  fields[QSwitchIndex("stored_energy")] = screen.stored_energy;
  // Loss, reflectivity and optical length are written from the parsed resonator numbers in the
  // user's number format, not from the option texts.
  fields[QSwitchIndex("loss")] = FormatGeneral(resonator.loss, f);
  // With no reflectivity in the resonator, this column is left empty here.
  if (resonator.reflectivity) fields[QSwitchIndex("reflectivity")] = FormatGeneral(*resonator.reflectivity, f);
  fields[QSwitchIndex("cavity_length")] = FormatGeneral(resonator.optical_length, f);
}

// Only the columns kTable marks as results are overwritten, so the input texts from FillInputs
// stay. results is taken by value so that its strings can be moved out.
void FillResults(QSwitchTexts& fields, QSwitchTexts results) {
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (kTable[i].result) fields[i] = std::move(results[i]);
}

// A row of the pulse against time: the row's rod and resonator, then the point.
using CurveFields = std::array<QuantityText, kCurveColumns.size()>;
// Copies the kQSwitchCurveShared leading curve columns from the full row, finding each one by key
// in kTable, so the curve table's order need not follow the plain table's. The time and power
// columns after them are left default-constructed.
CurveFields CurveShared(const QSwitchTexts& fields) {
  CurveFields shared;
  for (std::size_t i = 0; i < kQSwitchCurveShared; ++i)
    shared[i] = fields[IndexOfKey(kTable, QSwitchCurveSharedKeys()[i])];
  return shared;
}

// The rows: for every combination of the media and the axes' points (the
// media slowest, the last axis fastest), the rod that the rod command
// computes for the same box values, and the pulse of that rod in the
// resonator; a row per point, or with `pulse_rows` a row per point of the
// pulse against time. False when a row failed or the output did.
bool WriteQSwitchRows(std::ostream& out, OutputFormat format, const CalcContext& context,
                      const std::vector<std::int32_t>& media, const std::vector<Axis>& axes, bool pulse_rows) {
  // Curve output always uses the table layout, even for a single point. The plain output uses the
  // one-row list layout, and both put the error message in the last field.
  TableWriter writer(out, format,
                     pulse_rows ? std::span<const Column>(kCurveColumns) : std::span<const Column>(kColumns),
                     ErrorField::kLast, pulse_rows ? OneRow::kTable : OneRow::kList);
  writer.WriteHeader();
  QSwitchTexts fields;
  const NumberFormatSettings& f = context.number_format;
  // This is set once any row's pulse is below threshold, so the text footer adds the
  // below-threshold note only when some row needs it.
  bool any_below_threshold = false;
  const bool all_succeeded =
      WriteRodRowLoop(writer, context, media, axes, [&](std::int32_t index, const Combinations& values, RodRow& row) {
        // The resonator is read from the same combination as the rod, so a sweep over loss or
        // length varies it per row. Bad resonator values have already been refused by
        // CheckResonatorAxes.
        const QSwitchResonator resonator = ResonatorAt(values, f);
        FillInputs(fields, context, index, row.screen, resonator);
        // In curve mode a failed row is still written once, through CurveShared. It passes
        // kFieldsKeptOnError so that the row keeps its position and medium beside the message. It
        // returns false so that the loop counts the row as failed.
        const auto write_failed = [&](const std::string& message) {
          if (pulse_rows)
            writer.WriteRow(CurveShared(fields), message, kFieldsKeptOnError);
          else
            writer.WriteRow(fields, message, kFieldsKeptOnError);
          return false;
        };
        // A rod that failed in the rod loop reports the rod's own message, and nothing of the
        // resonator is computed for it.
        if (row.error) return write_failed(*row.error);
        try {
          // The rod is rebuilt from the texts in row.screen, so the pulse is computed from the
          // same rod that the rod command writes for these values.
          const StoredRod rod = StoredRodOf(row.screen);
          const QSwitchOutcome outcome = ComputeQSwitchOutcome(rod, resonator);
          FillResults(fields, QSwitchTextsOf(outcome, f));
          // The flag is only ever set, never reset, so one below-threshold row anywhere in a sweep
          // is enough for the note.
          any_below_threshold = any_below_threshold || !outcome.pulse.above_threshold;
          if (!pulse_rows) {
            writer.WriteRow(fields, std::nullopt);
            return true;
          }
          // The shared columns are copied once per row. Each point then overwrites only the time
          // and power columns that sit right after them.
          CurveFields curve_row = CurveShared(fields);
          // The curve is computed separately from the closed-form outcome above, so the curve rows
          // and the plain columns come from two calculations.
          const QSwitchedPulseCurve curve = ComputeQSwitchedPulseCurve(rod, resonator);
          if (curve.points.empty()) writer.WriteRow(curve_row, std::nullopt);  // no pulse: the row, no point
          for (const QSwitchedPulsePoint& point : curve.points) {
            curve_row[kQSwitchCurveShared] = FormatGeneral(point.time_ns, f);
            curve_row[kQSwitchCurveShared + 1] = FormatGeneral(point.power, f);
            writer.WriteRow(curve_row, std::nullopt);
          }
        } catch (const Exception& error) {
          // A library Exception becomes the row's message in the window's wording through
          // ReportedMessage.
          return write_failed(ReportedMessage(error.Message()));
        } catch (const std::invalid_argument& error) {
          // A rod no resonator can take, such as one whose gain overflowed:
          // that row's failure, as amplify reports it, not the run's.
          return write_failed(error.what());
        }
        // Only a curve row that succeeded gets here; the plain row has already returned after
        // writing.
        return true;
      });
  // The table is finished before the footer, so the notes follow the last row.
  writer.Finish();
  // The model's limits stand beside the numbers they hold for, once;
  // programs reading csv or json have the help for that.
  if (format == OutputFormat::kText) {
    out << '\n';
    // For example, a sweep in which one row has r <= 1 prints this line once, above the
    // assumptions.
    if (any_below_threshold) out << "Below threshold (r <= 1): no pulse; the width is empty.\n";
    out << QSwitchAssumptions();
  }
  return all_succeeded;
}

}  // namespace

// Returns the usage lines, the one-line summary for the command list and the full description, in
// the order that the help builder reads them.
CommandHelpTexts QSwitchHelp() {
  return {
      "raylith-calc qswitch MEDIUM [--diameter D | --area A]\n"
      "                                   [--stored-energy E | --gain G | --ln-gain L]\n"
      "                                   --loss F [--reflectivity R|optimum]\n"
      "                                   --cavity-length CM [--pulse] [--log]\n"
      "                                   [--format text|csv|json]\n",
      "the pulse that rod gives in a Q-switched oscillator, and the best\n"
      "          output coupler",
      "The rod that rod computes for the same options (the area as read back from\n"
      "its box, the stored energy as read or as computed from the gain) in a\n"
      "resonator that loses the fraction F per round trip apart from the coupler\n"
      "(0 < F < 1: 0.02 for 2 %), whose output coupler reflects R (0 < R < 1, or\n"
      "optimum, the default: every value at the best coupler) and whose optical\n"
      "length is CM centimetres (above 0).\n\n"
      "Model: the rate equations of the Q-switched pulse with switching in no time,\n"
      "no pumping or spontaneous decay during the pulse, a flat-top mode filling the\n"
      "rod and a uniform field in the resonator. With E the stored energy, gamma =\n"
      "1 + sigma_abs/sigma_las, g0 the rod's gain exponent, L = -ln(1 - F),\n"
      "dc = ln(1/R) and c = 299792458 m/s:\n"
      "  t_r = 2 CM / c; tau_c = t_r / (dc + L); r = 2 g0 / (dc + L)\n"
      "  r eta = -ln(1 - eta) (eta in (0, 1)); Eout = (E/gamma) eta dc / (dc + L)\n"
      "  P = (E/gamma) dc (r - 1 - ln r) / (r t_r); width = Eout / P\n"
      "and the coupler with the most energy (Degnan 1989), z = 2 g0 / L:\n"
      "  dopt = L (z - 1 - ln z) / ln z; Ropt = e^-dopt; Eopt = (E/gamma)(z - 1 - ln z)/z.\n"
      "No pulse where r <= 1 (below threshold: energy and power 0, width empty); no\n"
      "coupler gives one where z <= 1 (the optimum columns empty). Computed in 80-bit\n"
      "extended precision; each value is rounded once to binary64 and written with 15\n"
      "significant digits.\n\n"
      "Columns: the rod as amplify writes it (diameter cm, area cm^2, stored energy J,\n"
      "saturation_fluence Es/gamma J/cm^2, ln_small_signal_gain g0, gamma), loss F,\n"
      "reflectivity (the R computed with: as given, or Ropt), cavity_length (cm),\n"
      "threshold_ratio r, energy_utilisation eta, output_energy (J),\n"
      "extraction_efficiency (Eout over E/gamma, a fraction), peak_power (W),\n"
      "pulse_width_ns (Eout/P, ns), photon_lifetime_ns (ns), round_trip_time_ns (ns),\n"
      "output_fluence (J/cm^2), z, optimum_reflectivity, optimum_output_energy (J),\n"
      "optimum_extraction_efficiency (fraction), optimum_peak_power (W),\n"
      "optimum_pulse_width_ns (ns).\n"
      "--pulse writes the pulse against time instead, a row per point: the rod and\n"
      "the resonator, time_ns (ns from the switch) and power (W), from the same\n"
      "equations integrated in extended precision (Runge-Kutta, step doubling),\n"
      "started from one photon in the mode, the spontaneous-emission seed; its\n"
      "integral is Eout and its maximum P to 1e-6.\n"
      "The text format writes the model's assumptions once under the numbers.\n\n"
      "  $ raylith-calc qswitch 1 --diameter 0.6 --stored-energy 0.2 --loss 0.02 \\\n"
      "      --cavity-length 30\n"
      "  no                                         1\n"
      "  medium                 YAG:Nd (Good Quality)\n"
      "  diameter                                 0.6  cm\n"
      "  area                             0.282743334  cm^2\n"
      "  stored energy                            0.2  J\n"
      "  Fsat                       0.212106971975393  J/cm^2\n"
      "  ln(small-signal gain)       3.33489893382141\n"
      "  gamma                                      1\n"
      "  loss                                    0.02\n"
      "  R                          0.324207193220009\n"
      "  optical length                            30  cm\n"
      "  r                           5.81714825847054\n"
      "  eta_E                       0.99697101655576\n"
      "  output                     0.195880868323016  J\n"
      "  efficiency                 0.979404341615078\n"
      "  peak power                  59138832.1365875  W\n"
      "  width                       3.31222077349461  ns\n"
      "  photon lifetime             1.74553277383441  ns\n"
      "  round trip                  2.00138457118891  ns\n"
      "  output fluence             0.692786866278572  J/cm^2\n"
      "  z                           330.143765526855\n"
      "  R opt                      0.324207193220009\n"
      "  output opt                 0.195880868323016  J\n"
      "  efficiency opt             0.979404341615078\n"
      "  peak power opt              59138832.1365875  W\n"
      "  width opt                   3.31222077349461  ns\n"
      "\n"
      "  Assumed: switching in no time; no pumping or spontaneous decay during the\n"
      "  pulse; a flat-top mode filling the rod; a uniform field in the resonator.\n"
      "  The mean-field model overstates the energy when R is small (below about\n"
      "  0.3), and a Gaussian mode extracts less than a flat-top; a three-level\n"
      "  medium's ground-state absorption is in gamma and in the stored energy, not\n"
      "  in the loss.\n"
      "\n"
      "Any value may be a sweep START:STOP:COUNT as with rod. A row whose rod fails\n"
      "shows the rod's message and the run goes on; the exit code is then 1. A loss\n"
      "or reflectivity outside (0, 1), a reflectivity that is neither a number nor\n"
      "optimum, an optical length not above 0, and no --loss or --cavity-length are\n"
      "usage errors (exit code 2, before any output).\n\n",
  };
}

int RunQSwitchCommand(const CommandRun& run) {
  const NumberFormatSettings& f = run.context.number_format;
  // The media and axes are read before any row is written, so problems with them come out before
  // the table starts.
  const std::vector<std::int32_t> chosen = ChosenMedia(run);
  const std::vector<Axis> axes = ReadAxes(run.invocation, run.user_format, f);
  // Checks every loss, reflectivity and cavity-length point up front, so those usage errors come
  // before the header, as the help promises.
  CheckResonatorAxes(axes, f);
  // Returns 0 when every row succeeded, or kExitRowFailed as soon as any row wrote an error
  // instead of its numbers.
  return WriteQSwitchRows(run.out, run.invocation.format, run.context, chosen, axes, run.invocation.pulse_rows)
             ? 0
             : kExitRowFailed;
}

}  // namespace raylith::cli

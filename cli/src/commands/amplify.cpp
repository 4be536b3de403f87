/*
 * Runs the amplify command: it sends a pulse through the rod that the rod command would compute
 * for the same values, and writes a table. The media and the value axes are read first, and every
 * bad combination of options is thrown as a UsageError before anything is written. Then either the
 * amplifier table is written, a row per point of the axes or a row per pass, or the output pulse
 * of a single run, a row per point of time. Both tables build on the rod rows that WriteRodRowLoop
 * gives. A row that fails is written as an error row and the table goes on; the failure only shows
 * in the exit code.
 */
#include "commands/command_run.h"

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "pulse_values.h"
#include "raylith/cli/calc.h"
#include "raylith/cli/medium_choice.h"
#include "raylith/cli/rod_row.h"
#include "raylith/cli/table_writer.h"
#include "raylith/cli/usage_error.h"
#include "raylith/cli/value_axes.h"
#include "raylith/cli/value_options.h"
#include "raylith/numeric/errors.h"
#include "raylith/numeric/format.h"
#include "raylith/physics/pulse_amplification.h"
#include "raylith/screen/amplifier_quantities.h"
#include "raylith/screen/amplifier_row.h"
#include "raylith/screen/amplifier_screen.h"
#include "raylith/screen/reported_message.h"
#include "raylith/screen/tool_rod.h"
#include "rod_row_loop.h"

namespace raylith::cli {

namespace {

// Each entry describes one column, including whether the amplifier's results fill it; FillResults
// goes by that flag.
constexpr auto kAmplifierTable = AmplifierQuantities();
constexpr auto kAmplifierColumns = QuantitiesOf(kAmplifierTable);
constexpr auto kPowerCurveColumns = PowerCurveQuantities();

// The fields a row fills itself; the results fill the rest.
constexpr std::size_t kPosition = AmplifierIndex("position");
constexpr std::size_t kMedium = AmplifierIndex("medium");
constexpr std::size_t kDiameter = AmplifierIndex("diameter");
constexpr std::size_t kArea = AmplifierIndex("area");
constexpr std::size_t kStoredEnergy = AmplifierIndex("stored_energy");
constexpr std::size_t kInputEnergy = AmplifierIndex("input_energy");
constexpr std::size_t kPasses = AmplifierIndex("passes");
constexpr std::size_t kTransmission = AmplifierIndex("transmission");
constexpr std::size_t kPass = AmplifierIndex("pass");
// An error row keeps only the first kFieldsKeptOnError fields, so position and medium must lie in
// that prefix or a failed row would not say which medium it was.
static_assert(kPosition < kFieldsKeptOnError && kMedium < kFieldsKeptOnError, "an error row keeps the medium");

using Fields = AmplifierTexts;

// Written only in the text format, after the table. The sample output in AmplifyHelp spells out
// the same words in its own literal, so a change here does not reach the help.
constexpr std::string_view kAssumptions =
    "Assumed: a flat-top beam filling the rod; a pulse short against the\n"
    "upper-level lifetime; passes separated in time; no amplified spontaneous\n"
    "emission; gamma = 1 + sigma_abs / sigma_las (2 for ruby, 1 for four-level\n"
    "media). lost is what the transmission takes out between passes:\n"
    "input + extracted - lost = output.\n";

// Added beneath where a row has a pulse in time, a Gaussian beam or a
// damage fluence.
constexpr std::string_view kShapeAssumptions =
    "A Gaussian beam: each radius amplified on its own (the rod uniformly\n"
    "pumped, no diffraction), the part beyond the rod's radius clipped.\n"
    "damage_ratio: peak fluence over the damage fluence, times\n"
    "sqrt(damage width / pulse width) where both are given, a rule of thumb\n"
    "for pulses from about 10 ps to a few ns.\n";

// What a row shows of its rod and its pulse, whatever the amplifier makes
// of them.
void FillInputs(Fields& fields, const CalcContext& context, std::int32_t index, const RodScreen& screen,
                const AmplifierPulse& pulse) {
  const NumberFormatSettings& f = context.number_format;
  // The one Fields object is reused for every row. Clearing it first stops a result of the
  // previous row from showing in a row whose results never come, such as an error row.
  fields.fill(std::nullopt);
  // The position shown is the one context.positions gives the list index, not the index itself.
  fields[kPosition] = std::to_string(context.positions.PositionOf(index));
  fields[kMedium] = std::string(ListText(context.media, index));
  // Copied: the rod is read back from the same texts.
  fields[kDiameter] = screen.diameter;
  fields[kArea] = screen.area;
  fields[kStoredEnergy] = screen.stored_energy;
  // Written from the parsed number in the output's number format, not from the text the user
  // typed.
  fields[kInputEnergy] = FormatGeneral(pulse.input_energy, f);
  fields[kPasses] = std::to_string(pulse.passes);
  fields[kTransmission] = FormatGeneral(pulse.transmission, f);
}

// Overwrites only the result columns; the inputs FillInputs wrote stay. `results` is a full-width
// array, indexed by the same column numbers.
void FillResults(Fields& fields, AmplifierTexts results) {
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (kAmplifierTable[i].result) fields[i] = std::move(results[i]);
}

// The rows: for every combination of the media and the axes' points (the
// media slowest, the last axis fastest), the rod that the rod command
// computes for the same box values, and the pulse sent through it; a row per
// point, or with `each_pass` a row per pass. Each row is written before the
// next is made. False when a row failed, its rod (the rod's own message) or
// its amplifier, or when the output failed.
bool WriteAmplifierRows(std::ostream& out, OutputFormat format, const CalcContext& context,
                        const std::vector<std::int32_t>& media, const std::vector<Axis>& axes, bool each_pass) {
  TableWriter writer(out, format, kAmplifierColumns, ErrorField::kLast, OneRow::kList);
  writer.WriteHeader();
  // Kept across rows on purpose: in the per-pass mode the input columns are written once per point
  // and stay for every pass row.
  Fields fields;
  const NumberFormatSettings& f = context.number_format;
  const bool all_succeeded =
      WriteRodRowLoop(writer, context, media, axes, [&](std::int32_t index, const Combinations& values, RodRow& row) {
        const AmplifierPulse pulse = PulseAt(values, f);
        FillInputs(fields, context, index, row.screen, pulse);
        // The rod itself failed: the row shows the rod's own message, keeps the position and
        // medium, and no amplification is tried.
        if (row.error) {
          writer.WriteRow(fields, row.error, kFieldsKeptOnError);
          return false;
        }
        try {
          // The rod is rebuilt from the rod row's texts (diameter, area, stored energy), so the
          // amplifier works on the same rounded numbers the rod row shows.
          const StoredRod rod = StoredRodOf(row.screen);
          // Built before the branch, so an error ShapedPulseOf throws ends the row in either mode.
          const ShapedPulse shaped = ShapedPulseOf(pulse, ShapeAt(values, f));
          if (each_pass) {
            std::int32_t pass = 0;
            // The per-pass path amplifies the unshaped pulse. CheckRowKinds has already refused
            // --each-pass with a Gaussian beam, which has no row per pass.
            for (AmplifierTexts& t : PassTexts(AmplifyPassByPass(rod, pulse), f)) {
              FillResults(fields, std::move(t));
              // Passes are numbered from 1: the pre-increment makes the first row "1". Each row's
              // other results come from that pass's texts.
              fields[kPass] = std::to_string(++pass);
              writer.WriteRow(fields, std::nullopt);
            }
          } else {
            FillResults(fields, WholeRunTexts(rod, shaped, f));
            writer.WriteRow(fields, std::nullopt);
          }
        } catch (const Exception& error) {
          writer.WriteRow(fields, ReportedMessage(error.Message()), kFieldsKeptOnError);
          return false;
        } catch (const std::invalid_argument& error) {
          writer.WriteRow(fields, std::string(error.what()), kFieldsKeptOnError);
          return false;
        }
        return true;
      });
  // Called once all rows are written, whether or not some of them failed.
  writer.Finish();
  // The model's assumptions stand beside the numbers they hold for, once;
  // programs reading csv or json have the help for that.
  if (format == OutputFormat::kText) {
    out << '\n' << kAssumptions;
    // Goes by the kinds of input the axes give, not by their values: an axis whose input's rule
    // has a shape adds the text, even when the value chosen is flat.
    if (std::ranges::any_of(axes, [](const Axis& axis) { return RuleOf(axis.input).shape.has_value(); }))
      out << kShapeAssumptions;
  }
  return all_succeeded;
}

// The output pulse of the one run the options give, a row per point of
// time, through the same rod row as the other rows.
bool WritePulseRows(std::ostream& out, OutputFormat format, const CalcContext& context,
                    const std::vector<std::int32_t>& media, const std::vector<Axis>& axes) {
  // No OneRow argument here, unlike the amplifier table.
  TableWriter writer(out, format, kPowerCurveColumns, ErrorField::kLast);
  writer.WriteHeader();
  const NumberFormatSettings& f = context.number_format;
  const bool succeeded =
      WriteRodRowLoop(writer, context, media, axes, [&](std::int32_t, const Combinations& values, RodRow& row) {
        // Made fresh for each rod row. An error row of this table has no position or medium
        // columns, only the message.
        std::array<Field, kPowerCurveColumns.size()> fields;
        if (row.error) {
          writer.WriteRow(fields, row.error);
          return false;
        }
        try {
          const ShapedPulse shaped = ShapedPulseOf(PulseAt(values, f), ShapeAt(values, f));
          // Each PowerPoint becomes a row of time, input power and output power, in the column
          // order of kPowerCurveColumns.
          for (const PowerPoint& point : PowerCurveOf(StoredRodOf(row.screen), shaped)) {
            fields = {FormatGeneral(point.time_ns, f), FormatGeneral(point.input_power, f),
                      FormatGeneral(point.output_power, f)};
            writer.WriteRow(fields, std::nullopt);
          }
        } catch (const Exception& error) {
          // Points written before the error stay, followed by the error row.
          writer.WriteRow(fields, ReportedMessage(error.Message()));
          return false;
        } catch (const std::invalid_argument& error) {
          writer.WriteRow(fields, std::string(error.what()));
          return false;
        }
        return true;
      });
  writer.Finish();
  return succeeded;
}

// True when any value of any axis for `input` is exactly `word`. For a beam list "flat,gaussian"
// it is true for "gaussian", since every value of the axis is checked.
bool AnyWord(const std::vector<Axis>& axes, ValueInput input, std::string_view word) {
  for (const Axis& axis : axes)
    if (axis.input == input)
      for (std::uint64_t i = 0; i < axis.values.Count(); ++i)
        if (axis.values.TextAt(i) == word) return true;
  return false;
}

// What the rows of --each-pass and --pulse cannot show; usage errors, before
// any output.
void CheckRowKinds(const Invocation& invocation, const std::vector<std::int32_t>& media,
                   const std::vector<Axis>& axes) {
  // Checked before the --pulse test, so --each-pass with a Gaussian beam anywhere in a list is
  // refused even without --pulse.
  const bool gaussian_beam = AnyWord(axes, ValueInput::kBeam, "gaussian");
  if (invocation.each_pass && gaussian_beam)
    throw UsageError(
        "--each-pass: a gaussian beam's passes differ radius by radius; its whole run has no row per pass");
  if (!invocation.pulse_rows) return;
  if (invocation.each_pass) throw UsageError("--pulse and --each-pass cannot be given together");
  // One run means exactly one medium and a single value on every axis. `--passes 1:3:3` gives a
  // count of 3 and is refused.
  const bool one_run =
      media.size() == 1 && std::ranges::all_of(axes, [](const Axis& axis) { return axis.values.Count() == 1; });
  if (!one_run) throw UsageError("--pulse writes one pulse: give one medium and no sweep or list");
  const bool shaped = std::ranges::any_of(
      axes, [](const Axis& axis) { return axis.input == ValueInput::kPulseShape && axis.values.TextAt(0) != "flat"; });
  if (!shaped) throw UsageError("--pulse needs --pulse-shape gaussian, sech2 or square: a flat pulse has no time");
  if (gaussian_beam)
    throw UsageError("--pulse: each radius of a gaussian beam has its own output pulse; give a flat beam");
}

}  // namespace

// The three texts are the synopsis, the one-line summary and the full description. The sample
// output in the last text must be kept in step with kAssumptions and the column labels by hand.
CommandHelpTexts AmplifyHelp() {
  return {
      "raylith-calc amplify MEDIUM [--diameter D | --area A]\n"
      "                                   [--stored-energy E | --gain G | --ln-gain L]\n"
      "                                   --input-energy J [--passes N]\n"
      "                                   [--transmission T]\n"
      "                                   [--pulse-shape flat|gaussian|sech2|square]\n"
      "                                   [--pulse-width NS] [--beam flat|gaussian]\n"
      "                                   [--beam-radius CM] [--damage-fluence F]\n"
      "                                   [--damage-width NS] [--each-pass | --pulse]\n"
      "                                   [--log] [--format text|csv|json]\n",
      "what a pulse takes out of that rod's stored energy, in one or more\n"
      "          passes",
      "A pulse of J joules through the rod that rod computes for the same options\n"
      "(the area as read back from its box, the stored energy as read or as computed\n"
      "from the gain), N passes (1 to 1000, default 1), its energy multiplied by T\n"
      "(0 < T <= 1, default 1) between two passes but not after the last.\n\n"
      "--pulse-shape gives the pulse in time (default flat: no time at all) by its\n"
      "full width at half maximum --pulse-width NS; --beam gaussian a beam of 1/e^2\n"
      "radius --beam-radius CM (default flat: filling the rod); --damage-fluence F\n"
      "(J/cm^2) the optics' damage fluence, measured with pulses of --damage-width NS\n"
      "if given. Each pass, after Frantz and Nodvik, in time with Fin(t) the input's\n"
      "cumulative fluence and G = e^g:\n"
      "  Iout(t) = Iin(t) / (1 - (1 - 1/G) e^(-Fin(t)/Fsat))\n"
      "A Gaussian beam's peak fluence is 2 J/(pi w^2); each radius is amplified on its\n"
      "own with its own gain left (the rod uniformly pumped, no diffraction), the part\n"
      "beyond the rod's radius clipped, the output integrated by tanh-sinh quadrature.\n"
      "The damage ratio is the peak fluence over F, times sqrt(damage width / pulse\n"
      "width) where both widths are given: a rule of thumb for pulses from about 10 ps\n"
      "to a few ns. Above 1 the optic is expected to be damaged; 0.5 is the usual\n"
      "margin. --pulse-shape and --beam take a list (gaussian,sech2) that the rows go\n"
      "through as through a sweep; a width or radius that a flat choice does not use\n"
      "is left unused.\n\n"
      "Model: a flat-top beam filling the rod's cross-section; a pulse much shorter\n"
      "than the upper-level lifetime (no pumping or decay during it); passes apart in\n"
      "time; no amplified spontaneous emission. Each pass (Frantz and Nodvik 1963),\n"
      "with x = Fin/Fsat and g the gain exponent before it:\n"
      "  Fout = Fsat ln(1 + e^g (e^x - 1))     g' = g - (Fout - Fin)/Fsat\n"
      "  Fsat = Es/gamma = h nu/(sigma_las + sigma_abs), with\n"
      "  gamma = 1 + sigma_abs/sigma_las (an emission also fills a lower-level ion,\n"
      "  which absorbs); g0 = E/(Es A) as the window computes it; Fin = J/A; the\n"
      "  next pass starts from Fin = T Fout and g'.\n"
      "Computed in 80-bit extended precision without cancellation; each value is\n"
      "rounded once to binary64 and written with 15 significant digits.\n\n"
      "sigma_abs is the medium's absorption cross-section at the laser wavelength:\n"
      "0 for a four-level medium (gamma = 1), sigma_las for ruby and for your media\n"
      "with level_count = 3 that do not give one (gamma = 2: a true three-level\n"
      "medium, its lower level the ground state), and the sigma_abs your media file\n"
      "gives a quasi-three-level medium such as Yb:YAG (gamma = 1.055 for 2.0e-20\n"
      "and 1.1e-21 cm^2).\n\n"
      "Columns: the rod (diameter cm, area cm^2, stored energy J, as the window shows\n"
      "them), saturation_fluence Fsat (J/cm^2), ln_small_signal_gain g0,\n"
      "input_energy (J), passes, transmission, pass (with --each-pass), output_energy\n"
      "(J, after the last pass), energy_gain Eout/Ein (empty when Ein = 0),\n"
      "extracted_energy (J taken from the medium, summed over the passes:\n"
      "A (Fout - Fin)),\n"
      "extraction_efficiency (extracted over the extractable E/gamma; empty unless\n"
      "E > 0), stored_energy_left (J, A Es g), ln_gain_left (g after the last pass),\n"
      "input_fluence and output_fluence (J/cm^2, for damage thresholds), lost_energy\n"
      "(J the transmission takes out between passes, summed: (1 - T) Eout after each\n"
      "pass but the last), so that input + extracted - lost = output to rounding: an\n"
      "efficiency of 1 with an output below the stored energy is the losses' doing;\n"
      "gamma, the inversion one emission removes (1 + sigma_abs/sigma_las);\n"
      "input_peak_power (W, a shaped pulse's), output_peak_power (W), peak_shift_ns\n"
      "(the output's peak time minus the input's: negative when saturation advances\n"
      "the pulse) and output_width_ns (FWHM) for a shaped pulse through a flat beam;\n"
      "input_peak_fluence and peak_fluence (J/cm^2, the first input's and the highest\n"
      "over the passes, on a Gaussian beam's axis), clipped_energy (J, a Gaussian\n"
      "beam's part beyond the rod), damage_ratio (with --damage-fluence); each empty\n"
      "where it does not apply.\n"
      "--each-pass writes a row per pass instead: that pass's input, output and energy\n"
      "gain, the extraction and the losses summed so far and what is left after it.\n"
      "--pulse writes the output pulse instead, of one run (one medium, no sweep or\n"
      "list) of a shaped pulse through a flat beam: a row per point of time,\n"
      "time_ns (ns, on the input's clock, centred on its peak), input_power and\n"
      "output_power (W, the last pass's output).\n"
      "The text format writes the model's assumptions once under the numbers.\n\n"
      "  $ raylith-calc amplify 1 --diameter 0.6 --stored-energy 2 --input-energy 0.1 \\\n"
      "      --passes 2 --transmission 0.8\n"
      "  no                                         1\n"
      "  medium                 YAG:Nd (Good Quality)\n"
      "  diameter                                 0.6  cm\n"
      "  area                             0.282743334  cm^2\n"
      "  stored energy                              2  J\n"
      "  Fsat                       0.212106971975393  J/cm^2\n"
      "  ln(small-signal gain)       33.3489893382141\n"
      "  input                                    0.1  J\n"
      "  passes                                     2\n"
      "  transmission                             0.8\n"
      "  output                      1.68250864162527  J\n"
      "  energy gain                 16.8250864162527\n"
      "  extracted                   1.99999999999999  J\n"
      "  efficiency                 0.999999999999995\n"
      "  stored left             9.13046772619484E-15  J\n"
      "  ln(gain) left            1.5224593542689E-13\n"
      "  input fluence              0.353677657348413  J/cm^2\n"
      "  output fluence              5.95065714838488  J/cm^2\n"
      "  lost                       0.417491358374716  J\n"
      "  gamma                                      1\n"
      "  input peak fluence         0.353677657348413  J/cm^2\n"
      "  peak fluence                7.38286827965883  J/cm^2\n"
      "\n"
      "  Assumed: a flat-top beam filling the rod; a pulse short against the\n"
      "  upper-level lifetime; passes separated in time; no amplified spontaneous\n"
      "  emission; gamma = 1 + sigma_abs / sigma_las (2 for ruby, 1 for four-level\n"
      "  media). lost is what the transmission takes out between passes:\n"
      "  input + extracted - lost = output.\n"
      "\n"
      "Any value may be a sweep START:STOP:COUNT as with rod (--passes only through\n"
      "whole numbers). A row whose rod fails shows the rod's message and the run\n"
      "goes on; the exit code is then 1. An input energy below 0, passes that are not\n"
      "a whole number from 1 to 1000, a transmission outside (0, 1], a width, radius\n"
      "or damage fluence that is not above 0, an unknown shape or beam, a shaped\n"
      "pulse without --pulse-width, a Gaussian beam without --beam-radius, a pulse\n"
      "value too large for a binary64 number or no --input-energy are usage errors\n"
      "(exit code 2, before any output).\n\n",
  };
}

int RunAmplifyCommand(const CommandRun& run) {
  const NumberFormatSettings& f = run.context.number_format;
  const std::vector<std::int32_t> chosen = ChosenMedia(run);
  // The options are read in the user's locale (user_format), while the rows are written in the
  // run's number format f.
  const std::vector<Axis> axes = ReadAxes(run.invocation, run.user_format, f);
  // Both checks run before any output, so their usage errors come with an empty table and no
  // partial rows.
  CheckPulseAxes(axes, f);
  CheckRowKinds(run.invocation, chosen, axes);
  const bool succeeded =
      run.invocation.pulse_rows
          ? WritePulseRows(run.out, run.invocation.format, run.context, chosen, axes)
          : WriteAmplifierRows(run.out, run.invocation.format, run.context, chosen, axes, run.invocation.each_pass);
  // Exit code 0 only when every row was written without error; otherwise kExitRowFailed. Usage
  // errors leave by exception before this point.
  return succeeded ? 0 : kExitRowFailed;
}

}  // namespace raylith::cli

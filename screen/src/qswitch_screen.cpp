/*
 * Keeps the Q-switch screen's state in step with its three resonator boxes and the rod it was
 * given. Each edit rereads every box and records a refusal for each one. When all are good, it
 * recomputes the outcome, the output energy over reflectivity, the pulse curve and their formatted
 * texts. A refusal keeps the last results but marks them as not current; having no rod, or a
 * message standing in missing, clears them. Faults thrown by the physics become a "no result:"
 * message. The file also writes the CSV export row, the plot title and the assumption notes.
 */
#include "raylith/screen/qswitch_screen.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "raylith/numeric/errors.h"
#include "raylith/numeric/extended.h"
#include "raylith/numeric/format.h"
#include "raylith/physics/reabsorption.h"
#include "raylith/screen/csv.h"
#include "raylith/screen/reported_message.h"

namespace raylith {

namespace {

std::optional<std::string> PercentOf(const std::optional<double>& fraction, const NumberFormatSettings& format) {
  if (!fraction) return std::nullopt;
  // The product is formed in Extended and only then rounded back to double for formatting.
  return FormatGeneral((Extended(*fraction) * Extended(100.0)).ToDouble(), format);
}

// Clears each result field and both flags, leaving missing, the refusals and the rod texts as they
// are.
void ForgetResults(QSwitchScreen& s) {
  s.has_results = false;
  s.current = false;
  s.outcome = {};
  s.texts = {};
  s.efficiency_percent.reset();
  s.optimum_efficiency_percent.reset();
  s.below_threshold.reset();
  s.coupler_curve.clear();
  s.pulse_curve = {};
  s.full_width_half_maximum.reset();
}

// A physics refusal of a value the boxes let through (none should be) and
// the arithmetic's faults alike leave the results empty with the message.
void Fail(QSwitchScreen& s, const std::string& message) {
  s.missing = "no result: " + ReportedMessage(message);
  ForgetResults(s);
}

std::vector<CouplerPoint> CouplerCurve(const StoredRod& rod, const QSwitchResonator& resonator) {
  std::vector<CouplerPoint> curve;
  // When the gain cannot beat the loss there is no threshold, and the curve stays empty.
  const std::optional<double> threshold = ThresholdReflectivity(rod, resonator.loss);
  if (!threshold) return curve;
  curve.reserve(kCouplerCurvePoints);
  // At both ends the pulse has no energy: at threshold nothing is above it,
  // at R = 1 nothing leaves the resonator.
  curve.push_back({*threshold, 0, std::nullopt});
  // The loop fills the kCouplerCurvePoints-2 inner points evenly from threshold to 1. With
  // threshold 0.4 and 5 points it gives 0.55, 0.7 and 0.85. Points outside (0, 1) are skipped, so
  // the curve can hold fewer points.
  for (std::int32_t k = 1; k + 1 < kCouplerCurvePoints; ++k) {
    QSwitchResonator at = resonator;
    at.reflectivity = *threshold + (1 - *threshold) * k / (kCouplerCurvePoints - 1);
    if (!(*at.reflectivity > 0 && *at.reflectivity < 1)) continue;
    const QSwitchedPulse pulse = ComputeQSwitchedPulse(rod, at);
    curve.push_back({*at.reflectivity, pulse.output_energy, pulse.pulse_width_ns});
  }
  curve.push_back({1, 0, std::nullopt});
  return curve;
}

void Recompute(QSwitchScreen& s) {
  QSwitchResonator resonator;
  bool good = true;
  // Every box is read even after one is refused, so each box's refusal is refreshed on every call.
  for (ResonatorInput input : AllResonatorInputs()) {
    const auto i = static_cast<std::size_t>(input);
    ResonatorReading reading = ReadResonatorText(input, s.inputs[i], s.number_format);
    s.refusals[i] = std::move(reading.refusal);
    if (s.refusals[i]) {
      good = false;
      continue;
    }
    SetResonatorValue(input, resonator, reading.value);
  }
  // Checked after the boxes are read, so the refusals still update while no rod is loaded.
  if (!s.rod || s.missing) {
    ForgetResults(s);
    return;
  }
  if (!good) {
    s.current = false;  // the last good results stay, for earlier inputs
    return;
  }
  // Cleared before computing, so a throw partway through leaves no mix of old and new results.
  ForgetResults(s);
  try {
    s.outcome = ComputeQSwitchOutcome(*s.rod, resonator);
    s.coupler_curve = CouplerCurve(*s.rod, resonator);
    s.pulse_curve = ComputeQSwitchedPulseCurve(*s.rod, resonator);
    s.texts = QSwitchTextsOf(s.outcome, s.number_format);
    s.efficiency_percent = PercentOf(s.outcome.pulse.extraction_efficiency, s.number_format);
    s.optimum_efficiency_percent = PercentOf(s.outcome.pulse.optimum_extraction_efficiency, s.number_format);
    if (s.pulse_curve.full_width_half_maximum_ns)
      s.full_width_half_maximum = FormatGeneral(*s.pulse_curve.full_width_half_maximum_ns, s.number_format);
  } catch (const Exception& error) {
    Fail(s, error.Message());
    return;
  } catch (const std::invalid_argument& error) {
    Fail(s, error.what());
    return;
  }
  // A pulse below threshold still counts as a result; the notice is kept beside it.
  if (!s.outcome.pulse.above_threshold) s.below_threshold = std::string(kBelowThreshold);
  s.has_results = true;
  s.current = true;
}

// raylith-calc's csv writes every number with ".", whatever the locale.
std::string InCsvSeparator(std::string text, const NumberFormatSettings& format) {
  // Example: with ',' as the separator, "1,5" becomes "1.5"; other characters are untouched.
  if (format.decimal_separator != '.')
    for (char& c : text)
      if (c == format.decimal_separator) c = '.';
  return text;
}

}  // namespace

QSwitchOutcome ComputeQSwitchOutcome(const StoredRod& rod, const QSwitchResonator& resonator) {
  QSwitchOutcome o;
  o.resonator = resonator;
  o.pulse = ComputeQSwitchedPulse(rod, resonator);
  o.saturation_fluence =
      AmplifierSaturationFluence(rod.saturation_fluence, InversionLossPerEmission(rod.sigma_las, rod.sigma_abs))
          .ToDouble();
  o.gain_exponent = rod.gain_exponent;
  return o;
}

QSwitchTexts QSwitchTextsOf(const QSwitchOutcome& outcome, const NumberFormatSettings& format) {
  static constexpr auto kQuantities = QSwitchQuantities();
  QSwitchTexts texts;
  // Quantities without a result function, and results that are empty for this outcome, keep no
  // text.
  for (std::size_t i = 0; i < kQuantities.size(); ++i)
    if (kQuantities[i].result)
      if (const std::optional<double> value = kQuantities[i].result(outcome)) texts[i] = FormatGeneral(*value, format);
  return texts;
}

std::string_view QSwitchAssumptions() {
  return "Assumed: switching in no time; no pumping or spontaneous decay during the\n"
         "pulse; a flat-top mode filling the rod; a uniform field in the resonator.\n"
         "The mean-field model overstates the energy when R is small (below about\n"
         "0.3), and a Gaussian mode extracts less than a flat-top; a three-level\n"
         "medium's ground-state absorption is in gamma and in the stored energy, not\n"
         "in the loss.\n";
}

std::optional<double> ThresholdReflectivity(const StoredRod& rod, double loss) {
  // Threshold where R·(1−loss)·exp(2·g0) reaches 1, so R = exp(−(2·g0 + ln(1−loss))). Example: a
  // gain exponent of 1 and a loss of 0.02 give a coupling of about 1.98 and R of about 0.138. A
  // coupling of zero or less, or NaN, gives no threshold.
  const double coupling = 2 * rod.gain_exponent + std::log1p(-loss);
  if (!(coupling > 0)) return std::nullopt;
  return std::exp(-coupling);
}

QSwitchScreen QSwitchScreen::Starting(NumberFormatSettings number_format) {
  QSwitchScreen s;
  s.number_format = number_format;
  // Starting boxes, in enum order: a loss of 0.02 in the window's number format, the optimum word
  // for reflectivity, and 30 for optical length.
  s.inputs = {FormatGeneral(0.02, number_format), std::string(kOptimumWord), "30"};
  // Until a rod is taken, missing holds the no-rod message, and Recompute clears the results while
  // it stands.
  s.missing = std::string(kNoRodYet);
  return s;
}

void TakeRod(QSwitchScreen& s, const ToolRod& rod) {
  KeepToolRod(s, rod);
  if (s.rod) {
    try {
      // γ and g0 are the rod's alone: any resonator the rules accept gives
      // them, with the same digits as every row.
      constexpr QSwitchResonator kAnyResonator{0.5, 0.5, 1};
      const QSwitchTexts texts = QSwitchTextsOf(ComputeQSwitchOutcome(*s.rod, kAnyResonator), s.number_format);
      s.rod_texts.gamma = *texts[QSwitchIndex("gamma")];
      s.rod_texts.ln_small_signal_gain = *texts[QSwitchIndex("ln_small_signal_gain")];
    } catch (const Exception& error) {
      // A fault here leaves its message in missing, so the Recompute that follows clears the
      // results.
      s.missing = "no result: " + ReportedMessage(error.Message());
    } catch (const std::invalid_argument& error) {
      s.missing = "no result: " + ReportedMessage(error.what());
    }
  }
  Recompute(s);
}

void InputsEdited(QSwitchScreen& s) {
  // An edit clears only a "no result" message, so the computation is tried again; the no-rod
  // message stays until a rod is taken.
  if (s.rod && s.missing && s.missing->starts_with("no result")) s.missing.reset();
  Recompute(s);
}

std::optional<std::string> ExportRefusal(const QSwitchScreen& s) {
  // Refused boxes are reported before missing results; the first refused box in enum order is
  // named.
  for (ResonatorInput input : AllResonatorInputs())
    if (s.refusals[static_cast<std::size_t>(input)])
      return "nothing to export while " + std::string(ResonatorInputName(input)) + " is refused";
  if (!s.has_results) return "nothing to export: " + s.missing.value_or("no results");
  return std::nullopt;
}

std::string PlotTitleLine(const QSwitchScreen& s) {
  const auto box = [&](ResonatorInput input) { return s.inputs[static_cast<std::size_t>(input)]; };
  // The title shows the box texts as typed, not the parsed values.
  return s.rod_texts.medium + ", area " + s.rod_texts.area + " cm², stored energy " + s.rod_texts.stored_energy +
         " J; round-trip loss " + box(ResonatorInput::kLoss) + ", reflectivity " + box(ResonatorInput::kReflectivity) +
         ", optical length " + box(ResonatorInput::kOpticalLength) + " cm";
}

std::string ResultTableCsv(const QSwitchScreen& s) {
  static constexpr auto kTable = QSwitchQuantities();
  static constexpr auto kQuantities = QuantitiesOf(kTable);
  std::string csv;
  AppendCsvHeader(csv, kQuantities, true);
  if (!s.has_results) return csv;
  // The numbers are written with a decimal point, while the copied rod texts, formatted in the
  // window's format, have their separator swapped below.
  QSwitchTexts row = QSwitchTextsOf(s.outcome, kDecimalPointFormat);
  row[QSwitchIndex("position")] = std::to_string(s.medium_position);
  row[QSwitchIndex("medium")] = s.rod_texts.medium;
  row[QSwitchIndex("diameter")] = InCsvSeparator(s.diameter, s.number_format);
  row[QSwitchIndex("area")] = InCsvSeparator(s.rod_texts.area, s.number_format);
  row[QSwitchIndex("stored_energy")] = InCsvSeparator(s.rod_texts.stored_energy, s.number_format);
  AppendCsvRow(csv, row, true, std::nullopt);
  return csv;
}

}  // namespace raylith

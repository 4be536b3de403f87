/*
 * Keeps the amplifier tool's screen: TakeRod hands it the main window's rod, and each edit
 * (InputsEdited) re-reads the pulse and shape texts through Recompute, which stores the run, the
 * passes, the power curve and their texts. Recompute forgets all results when there is no rod or
 * the computation fails, but keeps the last good ones, marked not current, while an input is
 * refused. DrawCurve then fills the energy curve a slice at a time, resuming where the last call
 * stopped, and needs those results first. ExportRefusal, PlotTitleLine, DamageWarningOf and
 * PassTableCsv only read the stored state.
 */
#include "raylith/screen/amplifier_screen.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "raylith/numeric/errors.h"
#include "raylith/numeric/extended.h"
#include "raylith/numeric/format.h"
#include "raylith/screen/csv.h"
#include "raylith/screen/reported_message.h"

namespace raylith {

namespace {

// Empties every result, the drawn curve and its progress counter too, so that no number of an
// earlier rod or pulse survives.
void ForgetResults(AmplifierScreen& s) {
  s.has_results = false;
  s.current = false;
  s.whole_run = {};
  s.whole_run_texts = {};
  s.efficiency_percent.reset();
  s.shaped_run = {};
  s.passes.clear();
  s.pass_texts.clear();
  s.power_curve.clear();
  s.curve.clear();
  s.weak_pulse_limit.clear();
  s.curve_points_done = 0;
}

// The product is formed in Extended and brought back to binary64; a raylith::Exception there gives
// no text instead of failing the whole recompute. Example: 0.25 gives the text of 25.
std::optional<std::string> PercentOf(const std::optional<double>& fraction, const NumberFormatSettings& format) {
  if (!fraction) return std::nullopt;
  try {
    return FormatGeneral((Extended(*fraction) * Extended(100.0)).ToDouble(), format);
  } catch (const Exception&) {
    return std::nullopt;
  }
}

void Recompute(AmplifierScreen& s) {
  AmplifierPulse pulse;
  bool good = true;
  // Every input is read even after one is refused, so that each box gets its own refusal; only
  // good readings are set into the pulse.
  for (PulseInput input : AllPulseInputs()) {
    const auto i = static_cast<std::size_t>(input);
    PulseReading reading = ReadPulseText(input, s.inputs[i], s.number_format);
    s.refusals[i] = std::move(reading.refusal);
    if (s.refusals[i]) {
      good = false;
      continue;
    }
    SetPulseValue(input, pulse, reading.value);
  }
  ShapeReading shape = ReadShapeTexts(s.shape_inputs, s.number_format);
  s.shape_refusals = std::move(shape.refusals);
  for (const auto& refusal : s.shape_refusals) good = good && !refusal;
  // Without a rod, or with a reason it lacks one, nothing is computed, whatever the inputs say.
  if (!s.rod || s.missing) {
    ForgetResults(s);
    return;
  }
  if (!good) {
    s.current = false;  // the last good results stay, for earlier inputs
    return;
  }
  // Old results are cleared before the new ones are computed, so that a failure below leaves none
  // of them behind.
  ForgetResults(s);
  s.pulse = pulse;
  s.shaped_pulse = ShapedPulseOf(pulse, shape.values);
  try {
    s.shaped_run = AmplifyShapedPulse(*s.rod, s.shaped_pulse);
    s.whole_run = s.shaped_run.run;
    // The pass-by-pass run exists for a flat beam only; for a Gaussian beam `passes` stays empty
    // and the pass table gets no rows.
    if (s.shaped_pulse.beam.profile == BeamProfile::kFlat) s.passes = AmplifyPassByPass(*s.rod, pulse);
    s.power_curve = PowerCurveOf(*s.rod, s.shaped_pulse);
  } catch (const Exception& error) {
    // The message starts with "no result", which lets InputsEdited clear it on the next edit and
    // try again.
    s.missing = "no result: " + ReportedMessage(error.Message());
    ForgetResults(s);
    return;
  } catch (const std::invalid_argument& error) {
    s.missing = std::string("no result: ") + error.what();
    ForgetResults(s);
    return;
  }
  s.whole_run_texts = AmplifierTextsOf(s.shaped_run, s.number_format);
  s.efficiency_percent = PercentOf(s.whole_run.extraction_efficiency, s.number_format);
  s.pass_texts = PassTexts(s.passes, s.number_format);
  // The curve is drawn later by DrawCurve; reserving its full size here keeps its push_backs from
  // reallocating.
  s.curve.reserve(kCurvePoints);
  s.weak_pulse_limit.reserve(kCurvePoints);
  s.has_results = true;
  s.current = true;
}

}  // namespace

AmplifierTexts WholeRunTexts(const StoredRod& rod, const ShapedPulse& pulse, const NumberFormatSettings& format) {
  return AmplifierTextsOf(AmplifyShapedPulse(rod, pulse), format);
}

std::vector<PowerPoint> PowerCurveOf(const StoredRod& rod, const ShapedPulse& pulse) {
  // A power curve is made only for a shaped pulse on a flat beam; every other case gets an empty
  // curve.
  if (pulse.time.shape == PulseShape::kFlat || pulse.beam.profile != BeamProfile::kFlat) return {};
  return PowerAgainstTime(rod, pulse.pulse, pulse.time, kPowerCurvePoints);
}

std::vector<AmplifierTexts> PassTexts(const std::vector<AmplificationResult>& passes,
                                      const NumberFormatSettings& format) {
  std::vector<AmplifierTexts> texts;
  texts.reserve(passes.size());
  for (const AmplificationResult& pass : passes) texts.push_back(AmplifierTextsOf(pass, format));
  return texts;
}

AmplifierScreen AmplifierScreen::Starting(NumberFormatSettings number_format) {
  AmplifierScreen s;
  s.number_format = number_format;
  const auto text = [&](double value) { return FormatGeneral(value, number_format); };
  // The three pulse boxes start at 0.1, 1 and 1.0, the numbers written in the screen's format and
  // the whole number as plain "1".
  s.inputs = {text(0.1), "1", text(1.0)};
  // Until a rod is handed over, `missing` says none has been computed yet.
  s.missing = std::string(kNoRodYet);
  return s;
}

void TakeRod(AmplifierScreen& s, const ToolRod& rod) {
  KeepToolRod(s, rod);
  // The rod's own quantities come from a run with a default-built pulse; a failure there is marked
  // "no result", which Recompute treats like a missing rod.
  if (s.rod) {
    try {
      // No pulse at all: what the rod offers before any input.
      const AmplifierTexts rest = WholeRunTexts(*s.rod, ShapedPulse{}, s.number_format);
      s.rod_texts.gamma = *rest[AmplifierIndex("gamma")];
      s.rod_texts.saturation_fluence = *rest[AmplifierIndex("saturation_fluence")];
      s.rod_texts.ln_small_signal_gain = *rest[AmplifierIndex("ln_small_signal_gain")];
    } catch (const Exception& error) {
      s.missing = "no result: " + ReportedMessage(error.Message());
    }
  }
  Recompute(s);
}

void InputsEdited(AmplifierScreen& s) {
  // Only a computation failure is forgotten on edit; "no rod yet" or a value the main window lacks
  // stays until another rod arrives.
  if (s.rod && s.missing && s.missing->starts_with("no result")) s.missing.reset();
  Recompute(s);
}

namespace {

// raylith-calc's csv writes every number with ".", whatever the locale: a
// text of the main window is read the same with its separator swapped.
std::string InCsvSeparator(std::string text, const NumberFormatSettings& format) {
  // Example: with ',' as the separator, "0,785" becomes "0.785".
  if (format.decimal_separator != '.')
    for (char& c : text)
      if (c == format.decimal_separator) c = '.';
  return text;
}

}  // namespace

// Adds up to `points` points per call and returns true once nothing is left to draw: with no
// results, or after all kCurvePoints.
bool DrawCurve(AmplifierScreen& s, std::int32_t points) {
  if (!s.has_results || !s.rod) return true;
  // The curve is centred on the input energy; a zero input uses 1e-3 J as its centre instead.
  const double centre = s.pulse.input_energy > 0 ? s.pulse.input_energy : 1e-3;
  // ln of the weak-pulse limit's factor: n passes of gain, n − 1 losses
  // between them.
  const double ln_weak_pulse_gain =
      s.pulse.passes * s.whole_run.small_signal_gain_exponent + (s.pulse.passes - 1) * std::log(s.pulse.transmission);
  const std::int32_t end = std::min(kCurvePoints, s.curve_points_done + points);
  // k is a reference to curve_points_done, so the loop advances the stored progress and the next
  // call resumes from it.
  for (std::int32_t& k = s.curve_points_done; k < end; ++k) {
    // Six decades around the centre: k = 0 gives centre × 10^-3 and the last point centre × 10^3,
    // so a centre of 0.1 J spans 1e-4 J to 100 J.
    const double decades = -3.0 + 6.0 * k / (kCurvePoints - 1);
    const double input = centre * std::pow(10.0, decades);
    AmplifierPulse pulse = s.pulse;
    pulse.input_energy = input;
    const bool flat_beam = s.shaped_pulse.beam.profile == BeamProfile::kFlat;
    try {
      const double output = flat_beam
                                ? AmplifyPulse(*s.rod, pulse).output_energy
                                : AmplifyGaussianBeam(*s.rod, pulse, s.shaped_pulse.beam.radius_cm).run.output_energy;
      s.curve.push_back({input, output});
    } catch (const Exception&) {
      // A point beyond the binary64 range is left out of the line.
    }
    // A Gaussian beam's weak-pulse limit depends on how much of it the rod
    // clips: it is not this line.
    const double limit = input * std::exp(ln_weak_pulse_gain);
    // Only finite, positive limits are kept as points of that line.
    if (flat_beam && std::isfinite(limit) && limit > 0) s.weak_pulse_limit.push_back({input, limit});
  }
  return s.curve_points_done == kCurvePoints;
}

std::optional<std::string> ExportRefusal(const AmplifierScreen& s) {
  // Pulse refusals are named first, then shape refusals, then the lack of results, with `missing`
  // as the reason where it is set.
  for (PulseInput input : AllPulseInputs())
    if (s.refusals[static_cast<std::size_t>(input)])
      return "nothing to export while " + std::string(PulseInputName(input)) + " is refused";
  for (ShapeInput input : AllShapeInputs())
    if (s.shape_refusals[static_cast<std::size_t>(input)])
      return "nothing to export while " + std::string(ShapeInputName(input)) + " is refused";
  if (!s.has_results) return "nothing to export: " + s.missing.value_or("no results");
  return std::nullopt;
}

namespace {

// The pulse's shape and the beam, where they are not flat, as the boxes
// hold them.
std::string ShapeTitle(const AmplifierScreen& s) {
  // The texts appear as typed, not re-formatted. Example: shape "gaussian" and width "5" add ";
  // gaussian pulse of 5 ns FWHM".
  const auto text = [&](ShapeInput input) { return s.shape_inputs[static_cast<std::size_t>(input)]; };
  std::string title;
  if (text(ShapeInput::kPulseShape) != "flat")
    title += "; " + text(ShapeInput::kPulseShape) + " pulse of " + text(ShapeInput::kPulseWidth) + " ns FWHM";
  if (text(ShapeInput::kBeam) != "flat")
    title += "; gaussian beam of 1/e² radius " + text(ShapeInput::kBeamRadius) + " cm";
  return title;
}

}  // namespace

std::string PlotTitleLine(const AmplifierScreen& s) {
  // Passes are compared as text: only exactly "1" is written in the singular.
  const std::string& passes = s.inputs[static_cast<std::size_t>(PulseInput::kPasses)];
  return s.rod_texts.medium + ", area " + s.rod_texts.area + " cm², stored energy " + s.rod_texts.stored_energy +
         " J; input energy " + s.inputs[static_cast<std::size_t>(PulseInput::kInputEnergy)] + " J, " + passes +
         (passes == "1" ? " pass" : " passes") + ", transmission between passes " +
         s.inputs[static_cast<std::size_t>(PulseInput::kTransmission)] + ShapeTitle(s);
}

std::optional<DamageWarning> DamageWarningOf(const AmplifierScreen& s) {
  // Levels by the damage ratio: above 1, above 0.5, or within the margin; a ratio of 0.7 gives
  // kBeyondMargin. The rule-of-thumb note is added only when the damage fluence has a width and
  // the run has an input peak power.
  if (!s.has_results || !s.shaped_run.damage_ratio) return std::nullopt;
  const double ratio = *s.shaped_run.damage_ratio;
  const std::string scaled = s.shaped_pulse.damage && s.shaped_pulse.damage->width_ns && s.shaped_run.input_peak_power
                                 ? ", carried over to this pulse width by the square-root rule of thumb"
                                 : "";
  if (ratio > 1)
    return DamageWarning{DamageLevel::kAboveThreshold, "above 1: the peak fluence is beyond the damage fluence" +
                                                           scaled + "; the optic is expected to be damaged"};
  if (ratio > 0.5)
    return DamageWarning{DamageLevel::kBeyondMargin,
                         "above 0.5, the usual margin: the peak fluence is more than half the damage fluence" + scaled};
  return DamageWarning{DamageLevel::kWithinMargin,
                       "within the usual margin of 0.5: the peak fluence is at most half the damage fluence" + scaled};
}

std::string PassTableCsv(const AmplifierScreen& s) {
  static constexpr auto kTable = AmplifierQuantities();
  static constexpr auto kQuantities = QuantitiesOf(kTable);
  std::string csv;
  // The header is always written; rows follow only with results, one per pass, so a Gaussian beam
  // gives the header alone.
  AppendCsvHeader(csv, kQuantities, true);
  if (!s.has_results) return csv;
  // The computed numbers use a decimal point; the main window's own texts get theirs through
  // InCsvSeparator.
  const NumberFormatSettings& f = kDecimalPointFormat;
  // What the rows share: the rod and the pulse.
  AmplifierTexts shared;
  // The list's item index plus one, as raylith-calc numbers its positions.
  shared[AmplifierIndex("position")] = std::to_string(s.medium_position);
  shared[AmplifierIndex("medium")] = s.rod_texts.medium;
  shared[AmplifierIndex("diameter")] = InCsvSeparator(s.diameter, s.number_format);
  shared[AmplifierIndex("area")] = InCsvSeparator(s.rod_texts.area, s.number_format);
  shared[AmplifierIndex("stored_energy")] = InCsvSeparator(s.rod_texts.stored_energy, s.number_format);
  shared[AmplifierIndex("passes")] = std::to_string(s.pulse.passes);
  shared[AmplifierIndex("transmission")] = FormatGeneral(s.pulse.transmission, f);
  std::int32_t pass = 0;
  for (AmplifierTexts& row : PassTexts(s.passes, f)) {
    for (std::size_t i = 0; i < row.size(); ++i)
      if (!kTable[i].result) row[i] = shared[i];
    // Passes are numbered from 1.
    row[AmplifierIndex("pass")] = std::to_string(++pass);
    AppendCsvRow(csv, row, true, std::nullopt);
  }
  return csv;
}

}  // namespace raylith

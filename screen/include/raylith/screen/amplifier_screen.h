#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "raylith/numeric/number_format.h"
#include "raylith/physics/pulse_amplification.h"
#include "raylith/screen/amplifier_row.h"
#include "raylith/screen/pulse_inputs.h"
#include "raylith/screen/shape_inputs.h"
#include "raylith/screen/tool_rod.h"

namespace raylith {

// The texts of a run, the whole run's and pass by pass, as raylith-calc's
// rows and the amplifier window show them: the steps of the physics taken
// once, for both.
AmplifierTexts WholeRunTexts(const StoredRod& rod, const ShapedPulse& pulse, const NumberFormatSettings& format);
std::vector<AmplifierTexts> PassTexts(const std::vector<AmplificationResult>& passes,
                                      const NumberFormatSettings& format);

// One point of the output-against-input curve.
struct CurvePoint {
  double input_energy = 0;   // J
  double output_energy = 0;  // J
};

// The output pulse against time beside the input, as the window's third
// plot draws it and raylith-calc amplify --pulse writes it: for a pulse
// shaped in time through a flat beam, nothing otherwise (a flat pulse has
// no time; each radius of a Gaussian beam has its own output pulse).
inline constexpr std::int32_t kPowerCurvePoints = 201;
std::vector<PowerPoint> PowerCurveOf(const StoredRod& rod, const ShapedPulse& pulse);

// The rod the main window's last action left, as the amplifier window shows
// it at its top.
struct AmplifierRodTexts {
  std::string medium;              // the list text: the window's title
  std::string area;                // cm^2, the main window's text
  std::string stored_energy;       // J, the main window's text
  std::string saturation_fluence;  // Fsat = Es / γ, J/cm^2
  std::string gamma;
  std::string ln_small_signal_gain;  // g0
};

// The amplifier window without the widgets: the rod taken from the main
// window's RodScreen, the three input texts and their checks, the results
// of the last good inputs and their rows pass by pass, and the curve of its
// plot. Like RodScreen it holds nothing shared: each window owns one.
struct AmplifierScreen {
  NumberFormatSettings number_format;
  // The boxes' texts, by PulseInput.
  std::array<std::string, kPulseInputCount> inputs;
  // The message of each box whose text is refused; empty for a good one.
  std::array<std::optional<std::string>, kPulseInputCount> refusals;
  // The pulse's shape, the beam and the damage fluence, by ShapeInput:
  // the two choices' words and the four boxes' texts, and their refusals.
  ShapeTexts shape_inputs = FlatShapeTexts();
  std::array<std::optional<std::string>, kShapeInputCount> shape_refusals;

  std::optional<StoredRod> rod;  // none while the main window has no rod
  AmplifierRodTexts rod_texts;
  // Which value is missing, while there is no rod or the amplifier fails
  // on it; the results then show nothing.
  std::optional<std::string> missing;
  // That the main window's box names another medium than the rod's.
  std::optional<std::string> note;

  // The results of the last inputs that were all good; `current` is false
  // while a box is refused, and they belong to earlier inputs.
  bool has_results = false;
  bool current = false;
  AmplifierPulse pulse;
  ShapedPulse shaped_pulse;
  AmplificationResult whole_run;
  ShapedAmplification shaped_run;
  AmplifierTexts whole_run_texts;
  std::optional<std::string> efficiency_percent;  // the efficiency × 100
  std::vector<AmplificationResult> passes;
  std::vector<AmplifierTexts> pass_texts;  // none for a Gaussian beam, whose radii each have their own
  // The input and output power against time (PowerCurveOf).
  std::vector<PowerPoint> power_curve;
  // Output against input over six decades around the current input (or
  // around 1 mJ for no input), and the weak-pulse limit of the same run,
  // Ein·T^(n−1)·e^(n·g0), which the curve approaches from below where the
  // pulse takes out nothing. Each point is a whole run: with a thousand
  // passes the curve takes far longer than a frame, so it is drawn a part
  // at a time (DrawCurve) after the results; `curve_points_done` counts the
  // points tried so far.
  std::vector<CurvePoint> curve;
  std::vector<CurvePoint> weak_pulse_limit;
  std::int32_t curve_points_done = 0;

  // The main window's columns of this rod in raylith-calc's rows.
  std::int32_t medium_position = 1;
  std::string diameter;

  // The window as it opens: 0.1 J, 1 pass, a transmission of 1, no rod.
  static AmplifierScreen Starting(NumberFormatSettings number_format);
};

// How many points the curve has: more than enough for a smooth line over
// six decades on any screen.
inline constexpr std::int32_t kCurvePoints = 241;

// The rod of the main window's last computing action (RodForTools). Then
// recomputes.
void TakeRod(AmplifierScreen& screen, const ToolRod& rod);

// The user edited a box or a choice: reads the texts and recomputes when
// all are good.
void InputsEdited(AmplifierScreen& screen);

// Adds up to `points` more points to the curve of the results shown;
// true once the curve is complete (or there are no results).
bool DrawCurve(AmplifierScreen& screen, std::int32_t points);

// Why nothing may leave the window now: a refused box (named), or no
// results; none while the results belong to the boxes' texts.
std::optional<std::string> ExportRefusal(const AmplifierScreen& screen);

// How the damage ratio stands against the usual margin of 0.5 and against
// 1, where the optic is expected to be damaged, and the sentence that says
// so (the window's colour is not the only sign); none without a damage
// fluence or results.
enum class DamageLevel : std::uint8_t { kWithinMargin, kBeyondMargin, kAboveThreshold };
struct DamageWarning {
  DamageLevel level = DamageLevel::kWithinMargin;
  std::string why;
};
std::optional<DamageWarning> DamageWarningOf(const AmplifierScreen& screen);

// The line that names what a saved plot shows: the medium, the area, the
// stored energy and the pulse, as the boxes hold them.
std::string PlotTitleLine(const AmplifierScreen& screen);

// The table of pass rows as `raylith-calc amplify --each-pass --format
// csv` writes it for this rod and pulse.
std::string PassTableCsv(const AmplifierScreen& screen);

}  // namespace raylith

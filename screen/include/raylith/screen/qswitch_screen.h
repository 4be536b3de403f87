#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "raylith/numeric/number_format.h"
#include "raylith/physics/q_switched_laser.h"
#include "raylith/screen/qswitch_quantities.h"
#include "raylith/screen/resonator_inputs.h"
#include "raylith/screen/tool_rod.h"

namespace raylith {

// The run of one rod and resonator, and its texts in `format`, each value
// of QSwitchQuantities by FormatGeneral; what does not exist (the width
// below threshold, the optimum where z <= 1) has no text, nor has what a
// row takes rather than computes. Throws as ComputeQSwitchedPulse does.
QSwitchOutcome ComputeQSwitchOutcome(const StoredRod& rod, const QSwitchResonator& resonator);
QSwitchTexts QSwitchTextsOf(const QSwitchOutcome& outcome, const NumberFormatSettings& format);

// What every text result says where the pulse never starts.
inline constexpr std::string_view kBelowThreshold = "below threshold";

// The model and where it ends, under a text result and in the window.
std::string_view QSwitchAssumptions();

// One point of the plot against the coupler.
struct CouplerPoint {
  double reflectivity = 0;
  double output_energy = 0;              // J
  std::optional<double> pulse_width_ns;  // none at the ends, where it grows without bound
};

// The rod the main window's last action left, as the window shows it.
struct QSwitchRodTexts {
  std::string medium;
  std::string area;           // cm^2, the main window's text
  std::string stored_energy;  // J, the main window's text
  std::string gamma;
  std::string ln_small_signal_gain;  // g0
};

// The Q-switched laser's window without the widgets: the rod taken from the
// main window, the three resonator texts and their checks, the results of
// the last good inputs, and the curves of its two plots. Each window owns
// one; it holds nothing shared.
struct QSwitchScreen {
  NumberFormatSettings number_format;
  std::array<std::string, kResonatorInputCount> inputs;  // by ResonatorInput
  std::array<std::optional<std::string>, kResonatorInputCount> refusals;

  std::optional<StoredRod> rod;
  QSwitchRodTexts rod_texts;
  std::optional<std::string> missing;  // why there are no results
  std::optional<std::string> note;     // the main window's box names another medium

  // The last inputs that were all good; `current` is false while a box is
  // refused, and they belong to earlier inputs.
  bool has_results = false;
  bool current = false;
  QSwitchOutcome outcome;
  QSwitchTexts texts;
  std::optional<std::string> efficiency_percent;
  std::optional<std::string> optimum_efficiency_percent;
  std::optional<std::string> below_threshold;  // kBelowThreshold where r <= 1
  // Output energy and width against R from the threshold's reflectivity to
  // 1 (empty where no coupler gives a pulse), and the pulse against time.
  std::vector<CouplerPoint> coupler_curve;
  QSwitchedPulseCurve pulse_curve;
  // The curve's full width at half maximum, ns, beside output / peak.
  std::optional<std::string> full_width_half_maximum;

  std::int32_t medium_position = 1;
  std::string diameter;

  // The window as it opens: a loss of 0.02, the optimum coupler, 30 cm, no rod.
  static QSwitchScreen Starting(NumberFormatSettings number_format);
};

// Points of the curve against the coupler, ends included.
inline constexpr std::int32_t kCouplerCurvePoints = 201;

// The reflectivity at which r = 1: e^−(2 g0 − L); none where z <= 1.
std::optional<double> ThresholdReflectivity(const StoredRod& rod, double loss);

// The rod of the main window's last computing action (RodForTools); then
// recomputes.
void TakeRod(QSwitchScreen& screen, const ToolRod& rod);

// The user edited a box: reads the three texts and recomputes when all are
// good.
void InputsEdited(QSwitchScreen& screen);

// Why nothing may leave the window now: a refused box (named), or no results.
std::optional<std::string> ExportRefusal(const QSwitchScreen& screen);

// The line that names what a saved plot shows: the rod and the resonator
// as the boxes hold them.
std::string PlotTitleLine(const QSwitchScreen& screen);

// The results as `raylith-calc qswitch --format csv` writes them for this
// rod and resonator.
std::string ResultTableCsv(const QSwitchScreen& screen);

}  // namespace raylith

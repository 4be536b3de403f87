#pragma once

#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "raylith/screen/amplifier_screen.h"
#include "raylith/ui/tool_window.h"

class QChart;
class QComboBox;
class QLineSeries;
class QLogValueAxis;
class QScatterSeries;
class QTableView;
class QTimer;
class QValueAxis;

namespace raylith::ui {

class PassTableModel;

// The amplifier beside the main window: what a pulse takes out of the rod
// of the main window's last action. It shows an AmplifierScreen in the
// frame of a tool window; every digit comes from there, so that it matches
// raylith-calc amplify.
class AmplifierWindow : public ToolWindow {
  Q_OBJECT
 public:
  explicit AmplifierWindow(NumberFormatSettings number_format, QWidget* parent = nullptr);
  ~AmplifierWindow() override;

  void FollowRod(const ToolRod& rod) override;

  const AmplifierScreen& Screen() const { return screen_; }
  // Whether the output-against-input curve is complete: with many passes
  // it is drawn a part at a time after the results.
  bool CurveComplete() const { return screen_.curve_points_done == kCurvePoints || !screen_.has_results; }

  // The controls, for whoever reads the window (tests, screen readers).
  QLineEdit* Input(PulseInput input) const { return inputs_[static_cast<std::size_t>(input)]; }
  // The pulse's shape and the beam are choices, the others boxes: each
  // null for an input of the other kind.
  QComboBox* Choice(ShapeInput input) const { return shape_choices_[static_cast<std::size_t>(input)]; }
  QLineEdit* Input(ShapeInput input) const { return shape_boxes_[static_cast<std::size_t>(input)]; }
  QLineEdit* medium = nullptr;
  QLineEdit* area = nullptr;
  QLineEdit* stored_energy = nullptr;
  QLineEdit* saturation_fluence = nullptr;
  QLineEdit* small_signal_gain = nullptr;
  QLineEdit* gamma = nullptr;
  // The box of a result, by its key in AmplifierQuantities; null for one
  // the window does not show.
  QLineEdit* Result(std::string_view key) const;
  QTableView* table = nullptr;
  QChart* pass_chart = nullptr;
  QChart* curve_chart = nullptr;
  QLineSeries* weak_pulse_limit = nullptr;
  QValueAxis* pass_axis = nullptr;
  QValueAxis* pass_energy_axis = nullptr;
  QLogValueAxis* input_axis = nullptr;
  QLogValueAxis* output_axis = nullptr;
  QChart* power_chart = nullptr;
  QLineSeries* input_power = nullptr;
  QLineSeries* output_power = nullptr;
  QScatterSeries* power_peaks = nullptr;
  QValueAxis* time_axis = nullptr;
  QValueAxis* power_axis = nullptr;

 protected:
  void InputsEdited() override;
  QString TableCsv() const override;
  QString PlotTitleLine() const override;

 private:
  void MakeRodRows();
  void MakeInputRows();
  void MakeShapeRows();
  void MakeResultRows();
  void MakePassPlot();
  void MakeCurvePlot();
  void MakePowerPlot();
  void TakeInputTexts();
  void Show();
  void ShowRod();
  void ShowInputs();
  void ShowResults();
  void ShowPassPlot();
  void ShowPowerPlot();
  void ShowDamage();
  void DrawCurvePart();
  void ShowCurve();

  AmplifierScreen screen_;
  std::array<QLineEdit*, kPulseInputCount> inputs_{};
  std::array<QComboBox*, kShapeInputCount> shape_choices_{};
  std::array<QLineEdit*, kShapeInputCount> shape_boxes_{};
  // The result boxes by their entry in AmplifierQuantities.
  std::vector<std::pair<std::size_t, QLineEdit*>> result_boxes_;
  QWidget* results_ = nullptr;
  PassTableModel* pass_model_ = nullptr;
  QLineSeries* output_by_pass_ = nullptr;
  QLineSeries* extracted_by_pass_ = nullptr;
  QLineSeries* curve_ = nullptr;
  QScatterSeries* current_input_ = nullptr;
  QTimer* curve_timer_ = nullptr;
};

}  // namespace raylith::ui

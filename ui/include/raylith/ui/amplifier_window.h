#pragma once

#include <QWidget>

#include <array>
#include <optional>
#include <string>

#include "raylith/screen/amplifier_screen.h"

class QChart;
class QChartView;
class QLabel;
class QLineEdit;
class QLineSeries;
class QLogValueAxis;
class QPushButton;
class QScatterSeries;
class QTabWidget;
class QTableView;
class QTimer;
class QValueAxis;

namespace raylith::ui {

class PassTableModel;

// The amplifier beside the main window: what a pulse takes out of the rod
// the main window holds now. It shows an AmplifierScreen; every digit comes
// from there, so that it matches raylith-calc amplify.
class AmplifierWindow : public QWidget {
  Q_OBJECT
 public:
  explicit AmplifierWindow(NumberFormatSettings number_format, QWidget* parent = nullptr);
  ~AmplifierWindow() override;

  // The main window's rod after its last action.
  void FollowRod(const RodScreen& rod, bool computed, const std::optional<std::string>& failure);

  const AmplifierScreen& Screen() const { return screen_; }
  // Whether the output-against-input curve is complete: with many passes
  // it is drawn a part at a time after the results.
  bool CurveComplete() const { return screen_.curve_points_done == kCurvePoints || !screen_.has_results; }

  // Writes the plot on view: SVG for a name ending in .svg, else PNG.
  bool SavePlot(const QString& path);
  void CopyTable();

  // The controls, for whoever reads the window (tests, screen readers).
  QLineEdit* Input(PulseInput input) const { return inputs_[static_cast<std::size_t>(input)]; }
  QLineEdit* medium = nullptr;
  QLineEdit* area = nullptr;
  QLineEdit* stored_energy = nullptr;
  QLineEdit* saturation_fluence = nullptr;
  QLineEdit* small_signal_gain = nullptr;
  QLineEdit* gamma = nullptr;
  QLabel* message = nullptr;
  QLineEdit* output_energy = nullptr;
  QLineEdit* energy_gain = nullptr;
  QLineEdit* extracted_energy = nullptr;
  QLineEdit* extraction_efficiency = nullptr;
  QLineEdit* stored_energy_left = nullptr;
  QLineEdit* ln_gain_left = nullptr;
  QLineEdit* input_fluence = nullptr;
  QLineEdit* output_fluence = nullptr;
  QTableView* table = nullptr;
  QTabWidget* plots = nullptr;
  QPushButton* copy_table = nullptr;
  QPushButton* save_plot = nullptr;
  QChart* pass_chart = nullptr;
  QChart* curve_chart = nullptr;

 private:
  QWidget* MakeRodBox();
  QWidget* MakeInputBox();
  QWidget* MakeResultBox();
  QWidget* MakePlots();
  void InputEdited();
  void AskWhereToSavePlot();
  void Show();
  void ShowRod();
  void ShowInputs();
  void ShowResults();
  void ShowPassPlot();
  void DrawCurvePart();
  void ShowCurve();

  AmplifierScreen screen_;
  std::array<QLineEdit*, kPulseInputCount> inputs_{};
  QWidget* results_ = nullptr;
  PassTableModel* pass_model_ = nullptr;
  QLineSeries* output_by_pass_ = nullptr;
  QLineSeries* extracted_by_pass_ = nullptr;
  QValueAxis* pass_axis_ = nullptr;
  QValueAxis* pass_energy_axis_ = nullptr;
  QLineSeries* curve_ = nullptr;
  QLineSeries* small_signal_ = nullptr;
  QScatterSeries* current_input_ = nullptr;
  QLogValueAxis* input_axis_ = nullptr;
  QLogValueAxis* output_axis_ = nullptr;
  std::array<QChartView*, 2> chart_views_{};
  QTimer* curve_timer_ = nullptr;
};

}  // namespace raylith::ui

#pragma once

#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "raylith/screen/qswitch_screen.h"
#include "raylith/ui/tool_window.h"

class QChart;
class QLineSeries;
class QScatterSeries;
class QTableView;
class QValueAxis;

namespace raylith::ui {

class QSwitchTableModel;

// The Q-switched laser beside the main window: the pulse the rod of the
// main window's last action gives in a resonator, and the best output
// coupler. It shows a QSwitchScreen in the frame of a tool window; every
// digit comes from there, so that it matches raylith-calc qswitch.
class QSwitchWindow : public ToolWindow {
  Q_OBJECT
 public:
  explicit QSwitchWindow(NumberFormatSettings number_format, QWidget* parent = nullptr);
  ~QSwitchWindow() override;

  void FollowRod(const ToolRod& rod) override;

  const QSwitchScreen& Screen() const { return screen_; }

  // The controls, for whoever reads the window (tests, screen readers).
  QLineEdit* Input(ResonatorInput input) const { return inputs_[static_cast<std::size_t>(input)]; }
  QLineEdit* medium = nullptr;
  QLineEdit* area = nullptr;
  QLineEdit* stored_energy = nullptr;
  QLineEdit* small_signal_gain = nullptr;
  QLineEdit* gamma = nullptr;
  // The box of a result and of its optimum beside it, by the key in
  // QSwitchQuantities; null for one the window does not show.
  QLineEdit* Result(std::string_view key) const;
  // Under the results: "below threshold", or the pulse's full width at half
  // maximum from its curve in time.
  QLabel* pulse_note = nullptr;
  QTableView* table = nullptr;
  QChart* coupler_chart = nullptr;
  QChart* pulse_chart = nullptr;
  QValueAxis* reflectivity_axis = nullptr;
  QValueAxis* energy_axis = nullptr;
  QValueAxis* width_axis = nullptr;
  QValueAxis* time_axis = nullptr;
  QValueAxis* power_axis = nullptr;
  QScatterSeries* current_coupler = nullptr;
  QScatterSeries* optimum_coupler = nullptr;

 protected:
  void InputsEdited() override;
  QString TableCsv() const override;
  QString PlotTitleLine() const override;

 private:
  void MakeRodRows();
  void MakeInputRows();
  void MakeResultRows();
  void MakeCouplerPlot();
  void MakePulsePlot();
  void TakeInputTexts();
  void Show();
  void ShowRod();
  void ShowInputs();
  void ShowResults();
  void ShowCouplerPlot();
  void ShowPulsePlot();

  QSwitchScreen screen_;
  std::array<QLineEdit*, kResonatorInputCount> inputs_{};
  // The result boxes by their entry in QSwitchQuantities, the optimum's
  // among them.
  std::vector<std::pair<std::size_t, QLineEdit*>> result_boxes_;
  QWidget* results_ = nullptr;
  QSwitchTableModel* table_model_ = nullptr;
  QLineSeries* energy_ = nullptr;
  QLineSeries* width_ = nullptr;
  QLineSeries* power_ = nullptr;
};

}  // namespace raylith::ui

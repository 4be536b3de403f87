/*
 * Builds and refreshes the Q-switch tool window: a column with the main window's rod values, three
 * resonator inputs and the pulse results, beside a plot against the coupler's reflectivity, a plot
 * of the pulse in time and a table of every quantity. All shown state lives in screen_. FollowRod
 * and InputsEdited first copy the input boxes' texts into it, let the screen code recompute, then
 * call Show, which redraws every part from screen_ alone. The result rows and the table both
 * follow kTable, whose window field decides which quantities get a box and whether they read in
 * percent.
 */
#include "raylith/ui/qswitch_window.h"

#include <QAbstractTableModel>
#include <QChart>
#include <QGroupBox>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QLineSeries>
#include <QScatterSeries>
#include <QTableView>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

#include "power_unit.h"
#include "raylith/screen/plot_ticks.h"

namespace raylith::ui {

namespace {

// The length is passed explicitly, so a string_view that is not null-terminated is read only to
// its own end.
QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The inputs' captions, by ResonatorInput; each mnemonic is the window's
// only one on its letter.
constexpr const char* kInputCaptions[] = {"round-trip &loss (fraction)", "output coupler &reflectivity",
                                          "optical len&gth"};

// Made once at compile time. Every index this file keeps in result_boxes_, or passes to
// ShownAmongResults, InPercent and OptimumOf, is a position in this table. screen_.texts and the
// table model's rows are indexed the same way.
constexpr auto kTable = QSwitchQuantities();

// Only these two kinds of row get a box of their own under Pulse; an optimum row gets a box only
// as the partner OptimumOf finds for a result.
bool ShownAmongResults(std::size_t index) {
  const QSwitchWindowRow row = kTable[index].window;
  return row == QSwitchWindowRow::kResult || row == QSwitchWindowRow::kResultInPercent;
}

// Both a result and its optimum may read in percent; ShowResults then takes their text from the
// screen's efficiency percents rather than from texts.
bool InPercent(std::size_t index) {
  const QSwitchWindowRow row = kTable[index].window;
  return row == QSwitchWindowRow::kResultInPercent || row == QSwitchWindowRow::kOptimumInPercent;
}

// The optimum's entry beside a result's: "optimum_" and the result's key.
std::optional<std::size_t> OptimumOf(std::size_t index) {
  // A linear search: for a result keyed "x" it returns the row keyed "optimum_x". With no such row
  // it returns nothing, and the result gets no second box.
  const std::string key = "optimum_" + std::string(kTable[index].quantity.key);
  for (std::size_t i = 0; i < kTable.size(); ++i)
    if (kTable[i].quantity.key == key) return i;
  return std::nullopt;
}

// The table's units are raylith-calc's ASCII; the window writes cm².
QString ShownUnit(std::size_t index) {
  // A percent row shows % whatever unit the table gives the fraction.
  if (InPercent(index)) return "%";
  // Only "^2" is rewritten, so "cm^2" reads cm² and every other unit passes unchanged.
  return Q(kTable[index].quantity.unit).replace("^2", "²");
}

void SetRoundTicks(QValueAxis* axis, double low, double high, std::int32_t most_intervals) {
  // The axis takes the first, last and step that RoundTicks returns rather than low and high;
  // anchoring the dynamic ticks at 0 puts them on whole multiples of the step.
  const LinearTicks ticks = RoundTicks(low, high, most_intervals, 0);
  axis->setTickType(QValueAxis::TicksDynamic);
  axis->setTickAnchor(0);
  axis->setTickInterval(ticks.step);
  axis->setRange(ticks.first, ticks.last);
}

// The width grows without bound at both ends of the coupler's range: it is
// drawn up to this many times its least value, where it still helps to
// read the curve.
constexpr double kWidthCeiling = 8;

// The pulse is drawn where its power is above this share of its peak: the
// build-up from one photon before it lasts far longer than the pulse.
constexpr double kShownPowerShare = 1e-3;

}  // namespace

// The results as raylith-calc's list writes them: heading, value, unit.
class QSwitchTableModel : public QAbstractTableModel {
 public:
  // Resetting the model around the pointer swap makes an attached view drop its rows and ask
  // again. A null pointer empties the table. Only the pointer is kept, so the texts must outlive
  // the next Show.
  void Show(const QSwitchTexts* texts) {
    beginResetModel();
    texts_ = texts;
    endResetModel();
  }
  // A flat table: no child rows under any index, and no rows at all while no texts are shown.
  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() || texts_ == nullptr ? 0 : static_cast<int>(kTable.size());
  }
  int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 3; }
  // Display and accessible text get the same string, so a screen reader reads a cell as it is
  // shown; the value column is empty for a quantity with no text.
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
    const Quantity& q = kTable[static_cast<std::size_t>(index.row())].quantity;
    switch (index.column()) {
      case 0: return Q(q.key);
      case 1: return Q((*texts_)[static_cast<std::size_t>(index.row())].value_or(""));
      case 2: return Q(q.unit);
    }
    return {};
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    // Rows get no heading of their own; section picks one of the three column headings.
    if (role != Qt::DisplayRole || orientation == Qt::Vertical) return {};
    static const char* const kHeadings[] = {"quantity", "value", "unit"};
    return kHeadings[section];
  }

 private:
  const QSwitchTexts* texts_ = nullptr;
};

// The rows and plots come before the table, and KeepColumnWhole runs only after every group is in
// the column, since it measures the column's width. The last step, Show, fills every part from the
// starting screen.
QSwitchWindow::QSwitchWindow(NumberFormatSettings number_format, QWidget* parent)
    : ToolWindow("QSwitchWindow", parent), screen_(QSwitchScreen::Starting(number_format)) {
  MakeRodRows();
  MakeInputRows();
  MakeResultRows();
  MakeCouplerPlot();
  MakePulsePlot();
  table_model_ = new QSwitchTableModel;
  table = AddTable(table_model_, "&Table", "results");
  // Tab goes through the three inputs in their ResonatorInput order.
  setTabOrder(inputs_[0], inputs_[1]);
  setTabOrder(inputs_[1], inputs_[2]);
  KeepColumnWhole();
  resize(1240, 780);
  Show();
}

QSwitchWindow::~QSwitchWindow() = default;

void QSwitchWindow::MakeRodRows() {
  // Read-only boxes, which ShowRod fills from the rod the main window last handed over.
  QGroupBox* rod = AddGroup("Rod of the main window");
  medium = AddValueRow(rod, "laser medium", "");
  area = AddValueRow(rod, "rod section area", "cm²");
  stored_energy = AddValueRow(rod, "stored energy", "J");
  small_signal_gain = AddValueRow(rod, "small-signal gain exponent g0", "");
  gamma = AddValueRow(rod, "γ (inversion lost per emission)", "");
}

void QSwitchWindow::MakeInputRows() {
  QGroupBox* resonator = AddGroup("Resonator");
  for (ResonatorInput input : AllResonatorInputs()) {
    const auto i = static_cast<std::size_t>(input);
    // Each box lands at its input's position in inputs_. It is captioned with its mnemonic from
    // kInputCaptions, but a screen reader names it by the input's own name, and it starts with the
    // screen's starting text.
    inputs_[i] = AddInput(resonator, kInputCaptions[i], Q(ResonatorInputName(input)), Q(ResonatorInputUnit(input)),
                          Q(screen_.inputs[i]));
  }
  Input(ResonatorInput::kReflectivity)->setToolTip("0 < R < 1, or \"optimum\" for the best coupler");
  // The message line goes under the inputs' grid, where ShowInputs writes what is missing and each
  // refusal.
  AddMessageLine(resonator);
}

void QSwitchWindow::MakeResultRows() {
  QGroupBox* result = AddGroup("Pulse");
  // The headings sit over columns 1 and 3, where AddValueRow and AddValueBeside put a row's two
  // boxes.
  AddColumnHeadings(result, {"at this coupler", "at the best coupler"});
  for (std::size_t i = 0; i < kTable.size(); ++i) {
    if (!ShownAmongResults(i)) continue;
    QLineEdit* box = AddValueRow(result, Q(kTable[i].quantity.caption), ShownUnit(i));
    // Each box is kept with its table index. An optimum partner follows in the same grid row,
    // beside its result's box.
    result_boxes_.emplace_back(i, box);
    if (const std::optional<std::size_t> optimum = OptimumOf(i))
      result_boxes_.emplace_back(*optimum, AddValueBeside(box, "optimum " + Q(kTable[i].quantity.caption)));
  }
  pulse_note = new QLabel(result);
  pulse_note->setObjectName("PulseNote");
  pulse_note->setWordWrap(true);
  // The group's layout is the QVBoxLayout that AddGroup made, so the note and the assumptions go
  // under the grid.
  static_cast<QVBoxLayout*>(result->layout())->addWidget(pulse_note);
  // The assumptions are joined into one line, and the label wraps that line to the column's width.
  auto* limits = new QLabel(Q(QSwitchAssumptions()).replace('\n', ' ').trimmed(), result);
  limits->setWordWrap(true);
  limits->setStyleSheet("color: #505050;");
  static_cast<QVBoxLayout*>(result->layout())->addWidget(limits);
  // Kept so that ShowResults can grey the whole group while the results are not current.
  results_ = result;
}

void QSwitchWindow::MakeCouplerPlot() {
  coupler_chart = new QChart;
  energy_ = new QLineSeries;
  energy_->setName("output energy");
  width_ = new QLineSeries;
  width_->setName("width");
  width_->setPen(QPen(QColor(0xd0, 0x60, 0x00), 2, Qt::DashLine));
  current_coupler = new QScatterSeries;
  current_coupler->setName("this R");
  current_coupler->setMarkerSize(11);
  optimum_coupler = new QScatterSeries;
  optimum_coupler->setName("best R");
  optimum_coupler->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
  optimum_coupler->setMarkerSize(11);
  for (QAbstractSeries* series :
       std::initializer_list<QAbstractSeries*>{energy_, width_, current_coupler, optimum_coupler})
    coupler_chart->addSeries(series);
  reflectivity_axis = new QValueAxis;
  reflectivity_axis->setTitleText("reflectivity R");
  reflectivity_axis->setLabelFormat("%.2g");
  energy_axis = new QValueAxis;
  energy_axis->setTitleText("output energy (J)");
  energy_axis->setLabelFormat("%.3g");
  width_axis = new QValueAxis;
  width_axis->setTitleText("pulse width (ns)");
  width_axis->setLabelFormat("%.3g");
  coupler_chart->addAxis(reflectivity_axis, Qt::AlignBottom);
  coupler_chart->addAxis(energy_axis, Qt::AlignLeft);
  coupler_chart->addAxis(width_axis, Qt::AlignRight);
  // Energy and both coupler markers share the left axis. The width curve has its own right axis,
  // and all of them share the reflectivity axis.
  for (QXYSeries* series : std::initializer_list<QXYSeries*>{energy_, current_coupler, optimum_coupler}) {
    series->attachAxis(reflectivity_axis);
    series->attachAxis(energy_axis);
  }
  width_->attachAxis(reflectivity_axis);
  width_->attachAxis(width_axis);
  coupler_chart->setTitle("Against the coupler, threshold to R = 1");
  coupler_chart->legend()->setAlignment(Qt::AlignBottom);
  AddPlot(coupler_chart, "&Energy against R");
}

void QSwitchWindow::MakePulsePlot() {
  pulse_chart = new QChart;
  power_ = new QLineSeries;
  power_->setName("output power");
  pulse_chart->addSeries(power_);
  time_axis = new QValueAxis;
  time_axis->setTitleText("time (ns)");
  time_axis->setLabelFormat("%.4g");
  power_axis = new QValueAxis;
  // ShowPulsePlot rewrites this title on every call with the unit PowerUnitFor picks.
  power_axis->setTitleText("output power (W)");
  power_axis->setLabelFormat("%.3g");
  pulse_chart->addAxis(time_axis, Qt::AlignBottom);
  pulse_chart->addAxis(power_axis, Qt::AlignLeft);
  power_->attachAxis(time_axis);
  power_->attachAxis(power_axis);
  pulse_chart->setTitle("Pulse from the switch at 0, seeded by one photon");
  pulse_chart->legend()->setAlignment(Qt::AlignBottom);
  AddPlot(pulse_chart, "&Pulse in time");
}

void QSwitchWindow::TakeInputTexts() {
  for (ResonatorInput input : AllResonatorInputs())
    screen_.inputs[static_cast<std::size_t>(input)] = Input(input)->text().toStdString();
}

void QSwitchWindow::FollowRod(const ToolRod& rod) {
  // The boxes' texts go into screen_ before the rod is taken, so an edit that has not yet been
  // handled is kept.
  TakeInputTexts();
  TakeRod(screen_, rod);
  Show();
}

void QSwitchWindow::InputsEdited() {
  TakeInputTexts();
  raylith::InputsEdited(screen_);
  Show();
}

// Finds a result or optimum box by its table key; a key with no box gives nullptr.
QLineEdit* QSwitchWindow::Result(std::string_view key) const {
  for (const auto& [index, box] : result_boxes_)
    if (kTable[index].quantity.key == key) return box;
  return nullptr;
}

QString QSwitchWindow::TableCsv() const { return Q(ResultTableCsv(screen_)); }

QString QSwitchWindow::PlotTitleLine() const { return Q(raylith::PlotTitleLine(screen_)); }

void QSwitchWindow::Show() {
  setWindowTitle("Q-switched laser: " + Q(screen_.rod_texts.medium));
  ShowRod();
  ShowInputs();
  ShowResults();
  ShowCouplerPlot();
  ShowPulsePlot();
  // While export is refused, ShowStale greys the plots and the table and disables copying and
  // saving, with the reason as their tool tip.
  const std::optional<std::string> refusal = ExportRefusal(screen_);
  ShowStale(refusal ? std::optional<QString>(Q(*refusal)) : std::nullopt);
}

void QSwitchWindow::ShowRod() {
  ShowValue(medium, Q(screen_.rod_texts.medium));
  ShowValue(area, Q(screen_.rod_texts.area));
  ShowValue(stored_energy, Q(screen_.rod_texts.stored_energy));
  // Without a rod, g0 and γ stay blank while the medium, area and stored energy texts still show.
  ShowValue(small_signal_gain, Q(screen_.rod ? screen_.rod_texts.ln_small_signal_gain : ""));
  ShowValue(gamma, Q(screen_.rod ? screen_.rod_texts.gamma : ""));
}

void QSwitchWindow::ShowInputs() {
  QStringList lines;
  // The messages go in order: what is missing, the note, then each input's refusal. Each input's
  // red frame is set or cleared on every call.
  if (screen_.missing) lines << Q(*screen_.missing);
  if (screen_.note) lines << Q(*screen_.note);
  for (ResonatorInput input : AllResonatorInputs()) {
    const auto i = static_cast<std::size_t>(input);
    ShowInputCheck(inputs_[i], screen_.refusals[i]);
    if (screen_.refusals[i]) lines << Q(*screen_.refusals[i]);
  }
  ShowMessage(lines);
}

void QSwitchWindow::ShowResults() {
  const bool shown = screen_.has_results;
  for (const auto& [index, box] : result_boxes_) {
    const bool percent = InPercent(index);
    const bool optimum = kTable[index].window == QSwitchWindowRow::kOptimumInPercent;
    // A fraction row shows texts[index]. A percent row shows the screen's percent for the result
    // or the optimum, and its tool tip gives the fraction from texts[index] when there is one.
    const QuantityText& text = !percent  ? screen_.texts[index]
                               : optimum ? screen_.optimum_efficiency_percent
                                         : screen_.efficiency_percent;
    // Without results every box is emptied rather than left with old values.
    ShowValue(box, shown ? Q(text.value_or("")) : QString());
    if (percent) {
      const QuantityText& fraction = screen_.texts[index];
      box->setToolTip(shown && fraction ? "fraction: " + Q(*fraction) : QString());
    }
  }
  QString note;
  if (shown && screen_.below_threshold) note = "Below threshold (r ≤ 1): no pulse at this coupler.";
  // When both notes apply, the width note is the one shown, because it is written second.
  if (shown && screen_.full_width_half_maximum)
    note = "Full width at half maximum of the pulse in time: " + Q(*screen_.full_width_half_maximum) + " ns.";
  pulse_note->setText(note);
  // The results stay readable but greyed while they are not current.
  results_->setEnabled(screen_.current);
  table_model_->Show(shown ? &screen_.texts : nullptr);
}

void QSwitchWindow::ShowCouplerPlot() {
  QList<QPointF> energy;
  QList<QPointF> width;
  QList<QPointF> current;
  QList<QPointF> best;
  double top = 0;
  double low = 1;
  // top and narrowest start at 0, meaning none found yet; low starts at 1, the right end of the
  // reflectivity axis.
  double narrowest = 0;
  if (screen_.has_results) {
    for (const CouplerPoint& p : screen_.coupler_curve) {
      energy << QPointF(p.reflectivity, p.output_energy);
      top = std::max(top, p.output_energy);
      low = std::min(low, p.reflectivity);
      // Points with no width are skipped. The first width found seeds the minimum, since 0 stands
      // for none yet.
      if (p.pulse_width_ns) narrowest = narrowest == 0 ? *p.pulse_width_ns : std::min(narrowest, *p.pulse_width_ns);
    }
    // This is a second pass, because the ceiling depends on the narrowest width over the whole
    // curve. With a least width of 4 ns, only widths up to 32 ns are drawn.
    for (const CouplerPoint& p : screen_.coupler_curve)
      if (p.pulse_width_ns && *p.pulse_width_ns <= kWidthCeiling * narrowest)
        width << QPointF(p.reflectivity, *p.pulse_width_ns);
    const QSwitchedPulse& pulse = screen_.outcome.pulse;
    if (pulse.above_threshold) current << QPointF(pulse.reflectivity, pulse.output_energy);
    if (pulse.optimum_reflectivity && pulse.optimum_output_energy)
      best << QPointF(*pulse.optimum_reflectivity, *pulse.optimum_output_energy);
  }
  energy_->replace(energy);
  width_->replace(width);
  current_coupler->replace(current);
  optimum_coupler->replace(best);
  // With no curve the axis runs from 0 to 1; otherwise it runs from the lowest reflectivity
  // sampled up to 1.
  SetRoundTicks(reflectivity_axis, energy.isEmpty() ? 0 : low, 1, 10);
  SetRoundTicks(energy_axis, 0, top > 0 ? top : 1, 8);
  // The width axis stops at the ceiling, matching the points kept above; with no width at all it
  // runs from 0 to 1.
  SetRoundTicks(width_axis, 0, narrowest > 0 ? kWidthCeiling * narrowest : 1, 8);
}

void QSwitchWindow::ShowPulsePlot() {
  QList<QPointF> power;
  const QSwitchedPulseCurve& curve = screen_.pulse_curve;
  // The unit follows the peak. A peak of 3.2e7 W picks MW, each point is divided by 1e6, and the
  // axis reads up to 32.
  const PowerUnit unit = PowerUnitFor(curve.peak_power);
  double first = 0;
  double last = 1;
  if (screen_.has_results && !curve.points.empty()) {
    const double shown_from = kShownPowerShare * curve.peak_power;
    bool started = false;
    for (const QSwitchedPulsePoint& p : curve.points) {
      // Before the peak, only points at or above the shown share are drawn, so the long build-up
      // does not squeeze the pulse. After the peak, the first point below the share is still
      // drawn, which closes the curve, and then the loop ends.
      if (p.power < shown_from && (!started || p.time_ns < curve.peak_time_ns)) continue;
      if (!started) first = p.time_ns;
      started = true;
      power << QPointF(p.time_ns, p.power / unit.watts);
      last = p.time_ns;
      if (p.time_ns > curve.peak_time_ns && p.power < shown_from) break;
    }
  }
  power_->replace(power);
  // With one drawn point or none, last is not above first, so the time axis spans one nanosecond
  // from first; with no results it runs from 0 to 1.
  SetRoundTicks(time_axis, first, last > first ? last : first + 1, 8);
  power_axis->setTitleText(QString("output power (%1)").arg(unit.name));
  SetRoundTicks(power_axis, 0, curve.peak_power > 0 ? curve.peak_power / unit.watts : 1, 8);
}

}  // namespace raylith::ui

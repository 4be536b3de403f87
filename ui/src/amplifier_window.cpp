/*
 * Builds the amplifier tool window on the ToolWindow frame and shows an AmplifierScreen in it. Its
 * groups hold the main window's rod, the pulse inputs, the pulse-shape, beam and damage inputs,
 * and the results; beside them are three plots and a table of passes. Every edit and every new rod
 * takes the same path: TakeInputTexts copies the boxes' texts into screen_, a model function
 * recomputes it, and Show redraws everything from screen_. The output-against-input curve is
 * computed in parts under a zero-interval single-shot timer, and Show restarts it on each change,
 * so a long curve does not hold up the window.
 */
#include "raylith/ui/amplifier_window.h"

#include <QAbstractTableModel>
#include <QChart>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLegend>
#include <QLineEdit>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QScatterSeries>
#include <QTableView>
#include <QTimer>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

#include "power_unit.h"
#include "raylith/screen/plot_ticks.h"

namespace raylith::ui {

namespace {

// Passes the view's size along with its data, so a view that is not null-terminated is read only
// up to its length.
QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The most time one part of the output-against-input curve takes, so that
// a recomputation with its first part stays within a frame.
constexpr int kCurveMillisecondsPerPart = 2;

// Where a logarithmic axis starts and ends: a shade beyond its decades, so
// that a decade at either end is not lost to rounding and is labelled.
constexpr double kDecadeSlack = 1e-12;

// The inputs' captions, by PulseInput; each mnemonic is the window's only
// one on its letter.
constexpr const char* kInputCaptions[] = {"&input energy", "&passes", "t&ransmission between passes"};
// The shape's, the beam's and the damage fluence's, by ShapeInput.
constexpr const char* kShapeCaptions[] = {"pulse s&hape",      "pulse &width (FWHM)", "&beam",
                                          "beam 1/e² radi&us", "&damage fluence",     "damage fluence measured &at"};

// The damage ratio's frame: amber beyond the usual margin, red beyond 1.
const QColor kBeyondMarginColour(0xd0, 0x80, 0x00);
const QColor kAboveThresholdColour(0xd0, 0x00, 0x00);

// The quantity table, fixed at compile time. Its indexes are the ones the screen's texts use,
// which is why whole_run_texts and pass texts are indexed with them.
constexpr auto kTable = AmplifierQuantities();

// The window shows the results its quantity table marks for it, and the
// energy lost between passes, which the table does not mark yet.
constexpr std::size_t kLostEnergy = AmplifierIndex("lost_energy");
// Used as the caption of the lost-energy row in place of the table's own caption.
constexpr std::string_view kLostEnergyCaption = "energy lost between passes";

bool ShownAmongResults(std::size_t index) {
  const AmplifierWindowRow row = kTable[index].window;
  // The result rows are the quantities marked kResult or kResultInPercent plus the lost energy, in
  // the table's order.
  return row == AmplifierWindowRow::kResult || row == AmplifierWindowRow::kResultInPercent || index == kLostEnergy;
}

// The table's units are raylith-calc's ASCII; the window writes cm².
QString ShownUnit(const AmplifierQuantity& q) {
  // A percent row shows "%" whatever unit the table gives, since its box holds efficiency_percent.
  if (q.window == AmplifierWindowRow::kResultInPercent) return "%";
  // For example "cm^2" becomes "cm²" and "J/cm^2" becomes "J/cm²"; every occurrence is replaced.
  return Q(q.quantity.unit).replace("^2", "²");
}

void SetDecadeRange(QLogValueAxis* axis, double low, double high) {
  const DecadeSpan span = DecadesAround(low, high);
  // The span's ends are exponents of ten. A span of -4 to 2 gives the range 1e-4·(1−1e-12) to
  // 1e2·(1+1e-12), so the decades at both ends stay inside the axis.
  axis->setRange(std::pow(10.0, span.lowest) * (1 - kDecadeSlack), std::pow(10.0, span.highest) * (1 + kDecadeSlack));
}

// Dynamic ticks anchored at zero, with the step RoundTicks chose. The range is set to the first
// and last tick, so each end of the axis carries a labelled tick.
void SetRoundTicks(QValueAxis* axis, double low, double high, std::int32_t most_intervals, double least_step) {
  const LinearTicks ticks = RoundTicks(low, high, most_intervals, least_step);
  axis->setTickType(QValueAxis::TicksDynamic);
  axis->setTickAnchor(0);
  axis->setTickInterval(ticks.step);
  axis->setRange(ticks.first, ticks.last);
}

}  // namespace

// The rows pass by pass, straight from the model's texts: a thousand rows
// need no widget each.
class PassTableModel : public QAbstractTableModel {
 public:
  PassTableModel() = default;

  // Holds a pointer to rows rather than a copy: when shown, the cells are read from
  // screen_.pass_texts on each request. A reset makes attached views re-read everything, and null
  // shows an empty table.
  void Show(const std::vector<AmplifierTexts>* rows) {
    beginResetModel();
    rows_ = rows;
    endResetModel();
  }
  int rowCount(const QModelIndex& parent) const override {
    // A flat table: a valid parent has no children. With no rows shown the count is zero, so cells
    // are not asked for.
    return parent.isValid() || rows_ == nullptr ? 0 : static_cast<int>(rows_->size());
  }
  // Five columns, matching the five cases of data and the five headings.
  int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 5; }
  QVariant data(const QModelIndex& index, int role) const override {
    // Display and accessible text give the same string, so a screen reader reads each cell as
    // shown.
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
    const AmplifierTexts& t = (*rows_)[static_cast<std::size_t>(index.row())];
    switch (index.column()) {
      // A quantity without a text in a row shows as an empty cell.
      case 0: return Q(t[AmplifierIndex("input_energy")].value_or(""));
      case 1: return Q(t[AmplifierIndex("output_energy")].value_or(""));
      case 2: return Q(t[AmplifierIndex("energy_gain")].value_or(""));
      case 3: return Q(t[AmplifierIndex("extracted_energy")].value_or(""));
      case 4: return Q(t[AmplifierIndex("ln_gain_left")].value_or(""));
    }
    return {};
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (role != Qt::DisplayRole) return {};
    // Rows are numbered from one: section 0 is pass 1.
    if (orientation == Qt::Vertical) return section + 1;
    static const char* const kHeadings[] = {"input (J)", "output (J)", "gain of the pass", "extracted so far (J)",
                                            "ln(gain) left"};
    return kHeadings[section];
  }

 private:
  const std::vector<AmplifierTexts>* rows_ = nullptr;
};

// The order of the Make calls is the order of the groups on the left and of the plot tabs, and the
// table becomes the last tab.
AmplifierWindow::AmplifierWindow(NumberFormatSettings number_format, QWidget* parent)
    : ToolWindow("AmplifierWindow", parent), screen_(AmplifierScreen::Starting(number_format)) {
  MakeRodRows();
  MakeInputRows();
  MakeShapeRows();
  MakeResultRows();
  MakePassPlot();
  MakeCurvePlot();
  MakePowerPlot();
  pass_model_ = new PassTableModel;
  table = AddTable(pass_model_, "&Table", "passes");
  // The keyboard's way through: the inputs first, then the rod and the
  // results, the buttons, the plots and the table.
  setTabOrder(inputs_[0], inputs_[1]);
  setTabOrder(inputs_[1], inputs_[2]);
  // Called once every row exists, because the column's width is taken from its rows.
  KeepColumnWhole();
  resize(1040, 700);
  // Single-shot with zero interval: each timeout runs one DrawCurvePart after pending events, and
  // that part restarts the timer only when the curve is not yet complete. The timer must exist
  // before Show, which stops it.
  curve_timer_ = new QTimer(this);
  curve_timer_->setSingleShot(true);
  curve_timer_->setInterval(0);
  connect(curve_timer_, &QTimer::timeout, this, &AmplifierWindow::DrawCurvePart);
  // Draws the starting screen, so the window opens filled in before any rod arrives.
  Show();
}

AmplifierWindow::~AmplifierWindow() = default;

void AmplifierWindow::MakeRodRows() {
  QGroupBox* rod = AddGroup("Rod of the main window");
  medium = AddValueRow(rod, "laser medium", "");
  area = AddValueRow(rod, "rod section area", "cm²");
  stored_energy = AddValueRow(rod, "stored energy", "J");
  saturation_fluence = AddValueRow(rod, "saturation fluence Fsat = Es / γ", "J/cm²");
  small_signal_gain = AddValueRow(rod, "small-signal gain exponent g0", "");
  gamma = AddValueRow(rod, "γ (inversion lost per emission)", "");
}

void AmplifierWindow::MakeInputRows() {
  QGroupBox* pulse = AddGroup("Pulse");
  for (PulseInput input : AllPulseInputs()) {
    const auto i = static_cast<std::size_t>(input);
    // The input's enum value is used as one index into the boxes, the captions and the screen's
    // texts.
    inputs_[i] =
        AddInput(pulse, kInputCaptions[i], Q(PulseInputName(input)), Q(PulseInputUnit(input)), Q(screen_.inputs[i]));
  }
  AddMessageLine(pulse);
}

void AmplifierWindow::MakeShapeRows() {
  QGroupBox* shape = AddGroup("Pulse in time, beam and damage");
  for (ShapeInput input : AllShapeInputs()) {
    const auto i = static_cast<std::size_t>(input);
    // Each shape input gets either a choice or a box, never both, so for any index only one of
    // shape_choices_ and shape_boxes_ is set.
    if (IsShapeWord(input)) {
      QStringList words;
      if (input == ShapeInput::kPulseShape)
        for (std::string_view word : PulseShapeWords()) words << Q(word);
      else
        for (std::string_view word : BeamWords()) words << Q(word);
      shape_choices_[i] = AddChoice(shape, kShapeCaptions[i], Q(ShapeInputName(input)), words);
    } else {
      shape_boxes_[i] = AddInput(shape, kShapeCaptions[i], Q(ShapeInputName(input)),
                                 Q(ShapeInputUnit(input)).replace("^2", "²"), Q(screen_.shape_inputs[i]));
      // Only the damage fluence and the width it was measured at show "none" while empty; the
      // other boxes show no placeholder.
      shape_boxes_[i]->setPlaceholderText(
          input == ShapeInput::kDamageFluence || input == ShapeInput::kDamageWidth ? "none" : "");
    }
  }
}

void AmplifierWindow::MakeResultRows() {
  QGroupBox* result = AddGroup("Result");
  for (std::size_t i = 0; i < kTable.size(); ++i) {
    if (!ShownAmongResults(i)) continue;
    const std::string_view caption = i == kLostEnergy ? kLostEnergyCaption : kTable[i].quantity.caption;
    // Each box is stored with its table index, so ShowResults and Result find its text and key
    // without searching by caption.
    result_boxes_.emplace_back(i, AddValueRow(result, Q(caption), ShownUnit(kTable[i])));
  }
  // Kept so that ShowResults can grey the whole group at once.
  results_ = result;
}

void AmplifierWindow::MakePassPlot() {
  // Output and extracted energy, pass by pass.
  pass_chart = new QChart;
  output_by_pass_ = new QLineSeries;
  output_by_pass_->setName("output energy");
  extracted_by_pass_ = new QLineSeries;
  extracted_by_pass_->setName("extracted energy");
  pass_chart->addSeries(output_by_pass_);
  pass_chart->addSeries(extracted_by_pass_);
  pass_axis = new QValueAxis;
  pass_axis->setTitleText("pass");
  // Passes are whole numbers, so labels are written as integers.
  pass_axis->setLabelFormat("%d");
  pass_energy_axis = new QValueAxis;
  pass_energy_axis->setTitleText("energy (J)");
  pass_energy_axis->setLabelFormat("%.3g");
  pass_chart->addAxis(pass_axis, Qt::AlignBottom);
  pass_chart->addAxis(pass_energy_axis, Qt::AlignLeft);
  for (QLineSeries* series : {output_by_pass_, extracted_by_pass_}) {
    // Series and axes are both added to the chart before attaching, since Qt Charts attaches an
    // axis only to a series of the same chart.
    series->attachAxis(pass_axis);
    series->attachAxis(pass_energy_axis);
  }
  pass_chart->setTitle("Energy pass by pass");
  pass_chart->legend()->setAlignment(Qt::AlignBottom);
  AddPlot(pass_chart, "&Energy by pass");
}

void AmplifierWindow::MakeCurvePlot() {
  // Output against input, on logarithmic axes.
  curve_chart = new QChart;
  curve_ = new QLineSeries;
  curve_->setName("output energy");
  weak_pulse_limit = new QLineSeries;
  weak_pulse_limit->setName("weak-pulse limit Ein·T^(n−1)·e^(n·g0)");
  weak_pulse_limit->setPen(QPen(Qt::gray, 1.5, Qt::DashLine));
  current_input_ = new QScatterSeries;
  current_input_->setName("current input");
  current_input_->setMarkerSize(11);
  curve_chart->addSeries(weak_pulse_limit);
  curve_chart->addSeries(curve_);
  curve_chart->addSeries(current_input_);
  // Logarithmic axes cannot place zero or negative values, so ShowCurve keeps only positive
  // points.
  input_axis = new QLogValueAxis;
  input_axis->setTitleText("input energy (J)");
  input_axis->setLabelFormat("%.0e");
  output_axis = new QLogValueAxis;
  output_axis->setTitleText("output energy (J)");
  output_axis->setLabelFormat("%.0e");
  curve_chart->addAxis(input_axis, Qt::AlignBottom);
  curve_chart->addAxis(output_axis, Qt::AlignLeft);
  for (QXYSeries* series : std::initializer_list<QXYSeries*>{weak_pulse_limit, curve_, current_input_}) {
    series->attachAxis(input_axis);
    series->attachAxis(output_axis);
  }
  curve_chart->setTitle("Output against input");
  curve_chart->legend()->setAlignment(Qt::AlignBottom);
  AddPlot(curve_chart, "&Output against input");
}

void AmplifierWindow::MakePowerPlot() {
  // The input and the output pulse against time, their peaks marked.
  power_chart = new QChart;
  input_power = new QLineSeries;
  input_power->setName("input power");
  input_power->setPen(QPen(Qt::gray, 1.5, Qt::DashLine));
  output_power = new QLineSeries;
  output_power->setName("output power");
  power_peaks = new QScatterSeries;
  power_peaks->setName("peaks");
  power_peaks->setMarkerSize(9);
  power_chart->addSeries(input_power);
  power_chart->addSeries(output_power);
  power_chart->addSeries(power_peaks);
  time_axis = new QValueAxis;
  time_axis->setTitleText("time from the input's peak (ns)");
  time_axis->setLabelFormat("%.3g");
  power_axis = new QValueAxis;
  power_axis->setTitleText("power (W)");
  power_axis->setLabelFormat("%.3g");
  power_chart->addAxis(time_axis, Qt::AlignBottom);
  power_chart->addAxis(power_axis, Qt::AlignLeft);
  for (QXYSeries* series : std::initializer_list<QXYSeries*>{input_power, output_power, power_peaks}) {
    series->attachAxis(time_axis);
    series->attachAxis(power_axis);
  }
  power_chart->setTitle("Power against time");
  power_chart->legend()->setAlignment(Qt::AlignBottom);
  AddPlot(power_chart, "Pulse in ti&me");
}

void AmplifierWindow::TakeInputTexts() {
  // Copies every box's text, and the current text of each choice, into screen_, so the model
  // computes with what the window shows.
  for (PulseInput input : AllPulseInputs())
    screen_.inputs[static_cast<std::size_t>(input)] = inputs_[static_cast<std::size_t>(input)]->text().toStdString();
  for (ShapeInput input : AllShapeInputs()) {
    const auto i = static_cast<std::size_t>(input);
    screen_.shape_inputs[i] =
        (IsShapeWord(input) ? shape_choices_[i]->currentText() : shape_boxes_[i]->text()).toStdString();
  }
}

void AmplifierWindow::FollowRod(const ToolRod& rod) {
  // Inputs are taken first, so the new rod is computed with the inputs as they stand on screen.
  TakeInputTexts();
  TakeRod(screen_, rod);
  Show();
}

void AmplifierWindow::InputsEdited() {
  TakeInputTexts();
  // Qualified to call the model's free function rather than this member of the same name.
  raylith::InputsEdited(screen_);
  Show();
}

QLineEdit* AmplifierWindow::Result(std::string_view key) const {
  // Linear search by key. It returns null for a key without a shown row; ShowDamage looks up
  // "damage_ratio" this way.
  for (const auto& [index, box] : result_boxes_)
    if (kTable[index].quantity.key == key) return box;
  return nullptr;
}

QString AmplifierWindow::TableCsv() const { return Q(PassTableCsv(screen_)); }

// Qualified to reach the free function, not this member.
QString AmplifierWindow::PlotTitleLine() const { return Q(raylith::PlotTitleLine(screen_)); }

void AmplifierWindow::Show() {
  setWindowTitle("Amplifier: " + Q(screen_.rod_texts.medium));
  ShowRod();
  ShowInputs();
  ShowResults();
  ShowPassPlot();
  ShowPowerPlot();
  // Stopped so a part queued for the previous screen does not run. The first part is then drawn at
  // once, and DrawCurvePart restarts the timer if more remains.
  curve_timer_->stop();
  DrawCurvePart();
  const std::optional<std::string> refusal = ExportRefusal(screen_);
  // Export is refused, and the results greyed, whenever the model gives a reason; without one the
  // stale state is cleared.
  ShowStale(refusal ? std::optional<QString>(Q(*refusal)) : std::nullopt);
}

void AmplifierWindow::ShowRod() {
  // The rod as the main window's last action left it, also while it lacks a
  // value: the boxes below say which.
  ShowValue(medium, Q(screen_.rod_texts.medium));
  ShowValue(area, Q(screen_.rod_texts.area));
  ShowValue(stored_energy, Q(screen_.rod_texts.stored_energy));
  // Without a rod, the fluence, g0 and γ boxes are left empty, while medium, area and energy still
  // show their texts.
  ShowValue(saturation_fluence, Q(screen_.rod ? screen_.rod_texts.saturation_fluence : ""));
  ShowValue(small_signal_gain, Q(screen_.rod ? screen_.rod_texts.ln_small_signal_gain : ""));
  ShowValue(gamma, Q(screen_.rod ? screen_.rod_texts.gamma : ""));
}

void AmplifierWindow::ShowInputs() {
  QStringList lines;
  // Message lines in order: what is missing, the note, then each pulse refusal and each shape
  // refusal.
  if (screen_.missing) lines << Q(*screen_.missing);
  if (screen_.note) lines << Q(*screen_.note);
  for (PulseInput input : AllPulseInputs()) {
    const auto i = static_cast<std::size_t>(input);
    ShowInputCheck(inputs_[i], screen_.refusals[i]);
    if (screen_.refusals[i]) lines << Q(*screen_.refusals[i]);
  }
  for (ShapeInput input : AllShapeInputs()) {
    const auto i = static_cast<std::size_t>(input);
    // A choice has no box to frame, but its refusal still goes into the message lines below.
    if (shape_boxes_[i] != nullptr) ShowInputCheck(shape_boxes_[i], screen_.shape_refusals[i]);
    if (screen_.shape_refusals[i]) lines << Q(*screen_.shape_refusals[i]);
  }
  // A width or radius its choice does not use waits, greyed.
  const auto chosen = [this](ShapeInput input) {
    // Item 0 of each choice leaves the width or radius unused, so those boxes are enabled only
    // while a later item is chosen.
    return shape_choices_[static_cast<std::size_t>(input)]->currentIndex() != 0;
  };
  Input(ShapeInput::kPulseWidth)->setEnabled(chosen(ShapeInput::kPulseShape));
  Input(ShapeInput::kBeamRadius)->setEnabled(chosen(ShapeInput::kBeam));
  ShowMessage(lines);
}

void AmplifierWindow::ShowResults() {
  // Without results, every result box, tool tip and table row is emptied.
  const bool shown = screen_.has_results;
  for (const auto& [index, box] : result_boxes_) {
    const bool percent = kTable[index].window == AmplifierWindowRow::kResultInPercent;
    const QuantityText& text = percent ? screen_.efficiency_percent : screen_.whole_run_texts[index];
    ShowValue(box, shown ? Q(text.value_or("")) : QString());
    // The fraction itself, as raylith-calc writes it.
    if (percent) {
      const QuantityText& fraction = screen_.whole_run_texts[index];
      // A percent box shows the percent text and carries the fraction in its tool tip; the tip is
      // cleared when either is missing.
      box->setToolTip(shown && fraction ? "fraction: " + Q(*fraction) : QString());
    }
  }
  ShowDamage();
  // Results of earlier inputs stay, greyed, while a box is refused.
  results_->setEnabled(screen_.current);
  pass_model_->Show(shown ? &screen_.pass_texts : nullptr);
}

void AmplifierWindow::ShowPassPlot() {
  QList<QPointF> output;
  QList<QPointF> extracted;
  double top = 0;
  double bottom = 0;
  if (screen_.has_results) {
    output.reserve(static_cast<qsizetype>(screen_.passes.size()) + 1);
    extracted.reserve(output.capacity());
    // Pass 0 is the input itself, with nothing extracted yet; pass k of the model is drawn at x =
    // k+1.
    output << QPointF(0, screen_.pulse.input_energy);
    extracted << QPointF(0, 0);
    for (std::size_t k = 0; k < screen_.passes.size(); ++k) {
      const AmplificationResult& pass = screen_.passes[k];
      output << QPointF(static_cast<double>(k + 1), pass.output_energy);
      extracted << QPointF(static_cast<double>(k + 1), pass.extracted_energy);
      top = std::max({top, pass.output_energy, pass.extracted_energy});
      // bottom starts at zero and drops only for a negative extracted energy, so the energy axis
      // always includes zero.
      bottom = std::min({bottom, pass.extracted_energy});
    }
    top = std::max(top, screen_.pulse.input_energy);
  }
  output_by_pass_->replace(output);
  extracted_by_pass_->replace(extracted);
  // A Gaussian beam's radii each go through their own passes: its whole run
  // has no energy pass by pass.
  const bool gaussian_beam = screen_.has_results && screen_.shaped_pulse.beam.profile != BeamProfile::kFlat;
  pass_chart->setTitle(gaussian_beam ? "Energy pass by pass: none for a Gaussian beam, whose radii each have their own"
                                     : "Energy pass by pass");
  // A pass is a whole number: no tick between two.
  SetRoundTicks(pass_axis, 0, std::max<double>(1, static_cast<double>(screen_.passes.size())), 10, 1);
  // When nothing rises above bottom, for example with no results, the axis spans from bottom to
  // bottom + 1 and never collapses.
  SetRoundTicks(pass_energy_axis, bottom, top > bottom ? top : bottom + 1, 8, 0);
}

void AmplifierWindow::ShowDamage() {
  QLineEdit* box = Result("damage_ratio");
  const std::optional<DamageWarning> warning = DamageWarningOf(screen_);
  std::optional<QColor> colour;
  // Amber marks beyond the margin, red above the threshold, and no frame without a warning; the
  // tool tip is empty when there is no warning.
  if (warning && warning->level == DamageLevel::kBeyondMargin) colour = kBeyondMarginColour;
  if (warning && warning->level == DamageLevel::kAboveThreshold) colour = kAboveThresholdColour;
  ShowWarning(box, colour, warning ? Q(warning->why) : QString());
}

void AmplifierWindow::ShowPowerPlot() {
  QList<QPointF> in;
  QList<QPointF> out;
  QList<QPointF> peaks;
  double low = 0;
  double high = 0;
  double top = 0;
  const std::vector<PowerPoint>& curve = screen_.has_results ? screen_.power_curve : std::vector<PowerPoint>{};
  for (const PowerPoint& p : curve) top = std::max({top, p.input_power, p.output_power});
  if (!curve.empty()) {
    const ShapedAmplification& r = screen_.shaped_run;
    top = std::max({top, *r.input_peak_power, *r.output_peak_power});
  }
  // One unit is chosen from the highest power, peaks included, and every point is divided by its
  // watts. With a unit of 1e6 watts, for example, a 2e6 W peak plots at 2.
  const PowerUnit unit = PowerUnitFor(top);
  for (const PowerPoint& p : curve) {
    in << QPointF(p.time_ns, p.input_power / unit.watts);
    out << QPointF(p.time_ns, p.output_power / unit.watts);
  }
  if (!curve.empty()) {
    low = curve.front().time_ns;
    high = curve.back().time_ns;
    const ShapedAmplification& r = screen_.shaped_run;
    // The input's peak sits at time zero, the axis's origin, and the output's peak at its shift
    // from it. These optionals are read only when the curve has points.
    peaks << QPointF(0, *r.input_peak_power / unit.watts)
          << QPointF(*r.peak_shift_ns, *r.output_peak_power / unit.watts);
  }
  input_power->replace(in);
  output_power->replace(out);
  power_peaks->replace(peaks);
  // Why the plot is empty, where it is.
  QString title = "Power against time";
  // The title tells why the plot is empty when results exist but the curve has no points: a flat
  // pulse, or a Gaussian beam.
  if (screen_.has_results && curve.empty())
    title += screen_.shaped_pulse.time.shape == PulseShape::kFlat
                 ? ": a flat pulse has no time; choose a pulse shape"
                 : ": each radius of a Gaussian beam has its own pulse";
  power_chart->setTitle(title);
  // With one point or none, the time axis spans from low to low + 1 ns; the power axis spans 0 to
  // 1 when top is zero.
  SetRoundTicks(time_axis, low, high > low ? high : low + 1, 10, 0);
  power_axis->setTitleText(QString("power (%1)").arg(unit.name));
  SetRoundTicks(power_axis, 0, top > 0 ? top / unit.watts : 1, 8, 0);
}

// The curve a part at a time: each part within about an eighth of a frame,
// beside the results and the drawing of both plots, so that
// the window answers while a thousand passes a point take their time.
void AmplifierWindow::DrawCurvePart() {
  // The clock starts at zero, so at least one step of the curve runs on every call. Steps continue
  // until the curve is complete or 2 ms have passed.
  QElapsedTimer spent;
  spent.start();
  bool complete = false;
  while (!complete && spent.elapsed() < kCurveMillisecondsPerPart) complete = DrawCurve(screen_, 1);
  ShowCurve();
  // The timer is started again only while steps remain, so the parts stop once the curve is whole.
  if (!complete) curve_timer_->start();
}

void AmplifierWindow::ShowCurve() {
  QList<QPointF> curve;
  QList<QPointF> line;
  QList<QPointF> marker;
  double low = 0;
  double high = 0;
  const auto widen = [&low, &high](double y) {
    // Rejects zero, negatives, NaN and infinities. A low of zero means nothing has been seen yet.
    if (!(y > 0) || !std::isfinite(y)) return;
    low = low == 0 ? y : std::min(low, y);
    high = std::max(high, y);
  };
  if (screen_.has_results) {
    for (const CurvePoint& p : screen_.curve)
      if (p.output_energy > 0) {
        curve << QPointF(p.input_energy, p.output_energy);
        widen(p.output_energy);
        widen(p.input_energy);
      }
    // The limit grows without bound: it is drawn only as far as it helps
    // to read the curve, up to a hundred times its top.
    const double ceiling = high * 100;
    for (const CurvePoint& p : screen_.weak_pulse_limit)
      if (p.output_energy <= ceiling) line << QPointF(p.input_energy, p.output_energy);
    // The current input is marked only when both coordinates are positive, since they sit on
    // logarithmic axes.
    if (screen_.pulse.input_energy > 0 && screen_.whole_run.output_energy > 0)
      marker << QPointF(screen_.pulse.input_energy, screen_.whole_run.output_energy);
    for (const QPointF& p : line) widen(p.y());
  }
  curve_->replace(curve);
  weak_pulse_limit->replace(line);
  current_input_->replace(marker);
  if (screen_.has_results) {
    // The six decades from the start, while the curve still fills in.
    const double centre = screen_.pulse.input_energy > 0 ? screen_.pulse.input_energy : 1e-3;
    // Three decades either side of the input: an input of 1e-2 J gives 1e-5 to 1e1, and without a
    // positive input the centre 1e-3 gives 1e-6 to 1.
    SetDecadeRange(input_axis, centre * 1e-3, centre * 1e3);
  }
  // The output axis keeps its last range while the curve has no points yet.
  if (!curve.isEmpty()) SetDecadeRange(output_axis, low, high);
}

}  // namespace raylith::ui

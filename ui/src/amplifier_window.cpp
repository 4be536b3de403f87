#include "raylith/ui/amplifier_window.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPainter>
#include <QPushButton>
#include <QScatterSeries>
#include <QSvgGenerator>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace raylith::ui {

namespace {

QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The most time one part of the output-against-input curve takes, so that
// a recomputation with its first part stays within a frame.
constexpr int kCurveMillisecondsPerPart = 2;

// A refused box wears a red frame; the message under the inputs says why.
constexpr const char* kRefusedStyle = "QLineEdit { border: 2px solid #d00000; }";

QLineEdit* ReadOnlyBox(QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setReadOnly(true);
  box->setMinimumWidth(150);
  return box;
}

// A row of a grid: the quantity, its box and its unit; the box is named
// for a screen reader by the quantity, its text and its unit.
void AddRow(QGridLayout* grid, const QString& quantity, QLineEdit* box, const QString& unit) {
  const int row = grid->rowCount();
  auto* label = new QLabel(quantity, box->parentWidget());
  label->setBuddy(box);
  grid->addWidget(label, row, 0);
  grid->addWidget(box, row, 1);
  grid->addWidget(new QLabel(unit, box->parentWidget()), row, 2);
  box->setProperty("quantity", quantity);
  box->setProperty("unit", unit);
}

// "input energy, 0.1 J": what a screen reader announces of a box.
void NameForScreenReader(QLineEdit* box) {
  const QString unit = box->property("unit").toString();
  QString name = box->property("quantity").toString() + ", " + (box->text().isEmpty() ? "none" : box->text());
  if (!unit.isEmpty()) name += " " + unit;
  box->setAccessibleName(name);
}

void ShowBoxText(QLineEdit* box, const QString& text) {
  if (box->text() != text) box->setText(text);
  box->setCursorPosition(0);
  NameForScreenReader(box);
}

}  // namespace

// The rows pass by pass, straight from the model's texts: a thousand rows
// need no widget each.
class PassTableModel : public QAbstractTableModel {
 public:
  explicit PassTableModel(QObject* parent) : QAbstractTableModel(parent) {}

  void Show(const std::vector<AmplifierTexts>* rows) {
    beginResetModel();
    rows_ = rows;
    endResetModel();
  }
  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() || rows_ == nullptr ? 0 : static_cast<int>(rows_->size());
  }
  int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 5; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
    const AmplifierTexts& t = (*rows_)[static_cast<std::size_t>(index.row())];
    switch (index.column()) {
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
    if (orientation == Qt::Vertical) return section + 1;
    static const char* const kHeadings[] = {"input (J)", "output (J)", "gain of the pass", "extracted so far (J)",
                                            "ln(gain) left"};
    return kHeadings[section];
  }

 private:
  const std::vector<AmplifierTexts>* rows_ = nullptr;
};

AmplifierWindow::AmplifierWindow(NumberFormatSettings number_format, QWidget* parent)
    : QWidget(parent, Qt::Window), screen_(AmplifierScreen::Starting(number_format)) {
  setObjectName("AmplifierWindow");
  auto* left = new QVBoxLayout;
  left->addWidget(MakeRodBox());
  left->addWidget(MakeInputBox());
  left->addWidget(MakeResultBox());
  auto* buttons = new QHBoxLayout;
  copy_table = new QPushButton("&Copy table", this);
  save_plot = new QPushButton("&Save plot…", this);
  copy_table->setAccessibleName("copy table");
  save_plot->setAccessibleName("save plot");
  buttons->addWidget(copy_table);
  buttons->addWidget(save_plot);
  left->addLayout(buttons);
  left->addStretch();
  connect(copy_table, &QPushButton::clicked, this, &AmplifierWindow::CopyTable);
  connect(save_plot, &QPushButton::clicked, this, &AmplifierWindow::AskWhereToSavePlot);

  auto* right = new QTabWidget(this);
  right->setAccessibleName("plots and table");
  plots = right;
  MakePlots();
  table = new QTableView(this);
  table->setAccessibleName("passes");
  pass_model_ = new PassTableModel(table);
  table->setModel(pass_model_);
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
  right->addTab(table, "&Table");

  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left);
  layout->addWidget(right, 1);
  // The keyboard's way through: the inputs first, then the rod and the
  // results, the buttons, the plots and the table.
  setTabOrder(inputs_[0], inputs_[1]);
  setTabOrder(inputs_[1], inputs_[2]);
  // Closed from the keyboard too, where no window manager offers Alt+F4.
  auto* close_window = new QAction(this);
  close_window->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
  connect(close_window, &QAction::triggered, this, &QWidget::close);
  addAction(close_window);
  resize(1040, 700);
  curve_timer_ = new QTimer(this);
  curve_timer_->setSingleShot(true);
  curve_timer_->setInterval(0);
  connect(curve_timer_, &QTimer::timeout, this, &AmplifierWindow::DrawCurvePart);
  Show();
}

AmplifierWindow::~AmplifierWindow() = default;

QWidget* AmplifierWindow::MakeRodBox() {
  auto* box = new QGroupBox("Rod of the main window", this);
  auto* grid = new QGridLayout(box);
  medium = ReadOnlyBox(box);
  area = ReadOnlyBox(box);
  stored_energy = ReadOnlyBox(box);
  saturation_fluence = ReadOnlyBox(box);
  small_signal_gain = ReadOnlyBox(box);
  gamma = ReadOnlyBox(box);
  AddRow(grid, "laser medium", medium, "");
  AddRow(grid, "rod section area", area, "cm²");
  AddRow(grid, "stored energy", stored_energy, "J");
  AddRow(grid, "saturation fluence Fsat = Es / γ", saturation_fluence, "J/cm²");
  AddRow(grid, "small-signal gain exponent g0", small_signal_gain, "");
  AddRow(grid, "γ (inversion lost per emission)", gamma, "");
  return box;
}

QWidget* AmplifierWindow::MakeInputBox() {
  auto* box = new QGroupBox("Pulse", this);
  auto* layout = new QVBoxLayout(box);
  auto* grid = new QGridLayout;
  static const char* const kQuantities[] = {"&input energy", "&passes", "&transmission between passes"};
  for (PulseInput input : AllPulseInputs()) {
    const auto i = static_cast<std::size_t>(input);
    auto* edit = new QLineEdit(box);
    edit->setMinimumWidth(150);
    inputs_[i] = edit;
    edit->setText(Q(screen_.inputs[i]));
    AddRow(grid, kQuantities[i], edit, Q(PulseInputUnit(input)));
    // The name a screen reader says has no mnemonic's ampersand.
    edit->setProperty("quantity", Q(PulseInputName(input)));
    connect(edit, &QLineEdit::textEdited, this, &AmplifierWindow::InputEdited);
  }
  layout->addLayout(grid);
  message = new QLabel(box);
  message->setWordWrap(true);
  message->setStyleSheet("color: #b00000;");
  message->setAccessibleName("message");
  layout->addWidget(message);
  return box;
}

QWidget* AmplifierWindow::MakeResultBox() {
  auto* box = new QGroupBox("Result", this);
  auto* grid = new QGridLayout(box);
  output_energy = ReadOnlyBox(box);
  energy_gain = ReadOnlyBox(box);
  extracted_energy = ReadOnlyBox(box);
  extraction_efficiency = ReadOnlyBox(box);
  stored_energy_left = ReadOnlyBox(box);
  ln_gain_left = ReadOnlyBox(box);
  input_fluence = ReadOnlyBox(box);
  output_fluence = ReadOnlyBox(box);
  AddRow(grid, "output energy", output_energy, "J");
  AddRow(grid, "energy gain", energy_gain, "");
  AddRow(grid, "extracted energy", extracted_energy, "J");
  AddRow(grid, "extraction efficiency", extraction_efficiency, "%");
  AddRow(grid, "stored energy left", stored_energy_left, "J");
  AddRow(grid, "ln(gain) left", ln_gain_left, "");
  AddRow(grid, "input fluence", input_fluence, "J/cm²");
  AddRow(grid, "output fluence", output_fluence, "J/cm²");
  results_ = box;
  return box;
}

QWidget* AmplifierWindow::MakePlots() {
  // Output and extracted energy, pass by pass.
  pass_chart = new QChart;
  output_by_pass_ = new QLineSeries;
  output_by_pass_->setName("output energy");
  extracted_by_pass_ = new QLineSeries;
  extracted_by_pass_->setName("extracted energy");
  pass_chart->addSeries(output_by_pass_);
  pass_chart->addSeries(extracted_by_pass_);
  pass_axis_ = new QValueAxis;
  pass_axis_->setTitleText("pass");
  pass_axis_->setLabelFormat("%d");
  pass_energy_axis_ = new QValueAxis;
  pass_energy_axis_->setTitleText("energy (J)");
  pass_energy_axis_->setLabelFormat("%.3g");
  pass_chart->addAxis(pass_axis_, Qt::AlignBottom);
  pass_chart->addAxis(pass_energy_axis_, Qt::AlignLeft);
  for (QLineSeries* series : {output_by_pass_, extracted_by_pass_}) {
    series->attachAxis(pass_axis_);
    series->attachAxis(pass_energy_axis_);
  }
  pass_chart->setTitle("Energy pass by pass");
  pass_chart->legend()->setAlignment(Qt::AlignBottom);

  // Output against input, on logarithmic axes.
  curve_chart = new QChart;
  curve_ = new QLineSeries;
  curve_->setName("output energy");
  small_signal_ = new QLineSeries;
  small_signal_->setName("small signal Ein·e^g0");
  small_signal_->setPen(QPen(Qt::gray, 1.5, Qt::DashLine));
  current_input_ = new QScatterSeries;
  current_input_->setName("current input");
  current_input_->setMarkerSize(11);
  curve_chart->addSeries(small_signal_);
  curve_chart->addSeries(curve_);
  curve_chart->addSeries(current_input_);
  input_axis_ = new QLogValueAxis;
  input_axis_->setTitleText("input energy (J)");
  input_axis_->setLabelFormat("%.0e");
  output_axis_ = new QLogValueAxis;
  output_axis_->setTitleText("output energy (J)");
  output_axis_->setLabelFormat("%.0e");
  curve_chart->addAxis(input_axis_, Qt::AlignBottom);
  curve_chart->addAxis(output_axis_, Qt::AlignLeft);
  for (QXYSeries* series : std::initializer_list<QXYSeries*>{small_signal_, curve_, current_input_}) {
    series->attachAxis(input_axis_);
    series->attachAxis(output_axis_);
  }
  curve_chart->setTitle("Output against input");
  curve_chart->legend()->setAlignment(Qt::AlignBottom);

  const std::pair<QChart*, const char*> charts[] = {{pass_chart, "&Energy by pass"},
                                                    {curve_chart, "&Output against input"}};
  for (std::size_t i = 0; i < 2; ++i) {
    auto* view = new QChartView(charts[i].first, plots);
    view->setRenderHint(QPainter::Antialiasing);
    view->setAccessibleName(charts[i].first->title());
    view->setFocusPolicy(Qt::StrongFocus);
    chart_views_[i] = view;
    plots->addTab(view, charts[i].second);
  }
  return plots;
}

void AmplifierWindow::FollowRod(const RodScreen& rod, bool computed, const std::optional<std::string>& failure) {
  for (PulseInput input : AllPulseInputs())
    screen_.inputs[static_cast<std::size_t>(input)] = inputs_[static_cast<std::size_t>(input)]->text().toStdString();
  TakeRod(screen_, rod, computed, failure);
  Show();
}

void AmplifierWindow::InputEdited() {
  for (PulseInput input : AllPulseInputs())
    screen_.inputs[static_cast<std::size_t>(input)] = inputs_[static_cast<std::size_t>(input)]->text().toStdString();
  InputsEdited(screen_);
  Show();
}

void AmplifierWindow::Show() {
  setWindowTitle("Amplifier: " + Q(screen_.rod_texts.medium));
  ShowRod();
  ShowInputs();
  ShowResults();
  ShowPassPlot();
  curve_timer_->stop();
  DrawCurvePart();
}

void AmplifierWindow::ShowRod() {
  // The rod as the main window's last action left it, also while it lacks a
  // value: the boxes below say which.
  ShowBoxText(medium, Q(screen_.rod_texts.medium));
  ShowBoxText(area, Q(screen_.rod_texts.area));
  ShowBoxText(stored_energy, Q(screen_.rod_texts.stored_energy));
  ShowBoxText(saturation_fluence, Q(screen_.rod ? screen_.rod_texts.saturation_fluence : ""));
  ShowBoxText(small_signal_gain, Q(screen_.rod ? screen_.rod_texts.ln_small_signal_gain : ""));
  ShowBoxText(gamma, Q(screen_.rod ? screen_.rod_texts.gamma : ""));
}

void AmplifierWindow::ShowInputs() {
  QStringList lines;
  for (PulseInput input : AllPulseInputs()) {
    const auto i = static_cast<std::size_t>(input);
    QLineEdit* edit = inputs_[i];
    const std::optional<std::string>& refusal = screen_.refusals[i];
    edit->setStyleSheet(refusal ? kRefusedStyle : "");
    edit->setAccessibleDescription(refusal ? Q(*refusal) : QString());
    NameForScreenReader(edit);
    if (refusal) lines << Q(*refusal);
  }
  if (screen_.missing) lines.prepend(Q(*screen_.missing));
  message->setText(lines.join('\n'));
  message->setVisible(!lines.isEmpty());
}

void AmplifierWindow::ShowResults() {
  const AmplifierTexts& t = screen_.whole_run_texts;
  const bool shown = screen_.has_results;
  const auto text = [shown](const std::string& value) { return shown ? Q(value) : QString(); };
  ShowBoxText(output_energy, text(t[AmplifierIndex("output_energy")].value_or("")));
  ShowBoxText(energy_gain, text(t[AmplifierIndex("energy_gain")].value_or("")));
  ShowBoxText(extracted_energy, text(t[AmplifierIndex("extracted_energy")].value_or("")));
  ShowBoxText(extraction_efficiency, text(screen_.efficiency_percent.value_or("")));
  extraction_efficiency->setToolTip(shown && t[AmplifierIndex("extraction_efficiency")]
                                        ? "fraction: " + Q(*t[AmplifierIndex("extraction_efficiency")])
                                        : QString());
  ShowBoxText(stored_energy_left, text(t[AmplifierIndex("stored_energy_left")].value_or("")));
  ShowBoxText(ln_gain_left, text(t[AmplifierIndex("ln_gain_left")].value_or("")));
  ShowBoxText(input_fluence, text(t[AmplifierIndex("input_fluence")].value_or("")));
  ShowBoxText(output_fluence, text(t[AmplifierIndex("output_fluence")].value_or("")));
  // Results of earlier inputs stay, greyed, while a box is refused.
  results_->setEnabled(screen_.current);
  table->setEnabled(screen_.current);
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
    output << QPointF(0, screen_.pulse.input_energy);
    extracted << QPointF(0, 0);
    for (std::size_t k = 0; k < screen_.passes.size(); ++k) {
      const AmplificationResult& pass = screen_.passes[k];
      output << QPointF(static_cast<double>(k + 1), pass.output_energy);
      extracted << QPointF(static_cast<double>(k + 1), pass.extracted_energy);
      top = std::max({top, pass.output_energy, pass.extracted_energy});
      bottom = std::min({bottom, pass.extracted_energy});
    }
    top = std::max(top, screen_.pulse.input_energy);
  }
  output_by_pass_->replace(output);
  extracted_by_pass_->replace(extracted);
  pass_axis_->setRange(0, std::max<double>(1, static_cast<double>(screen_.passes.size())));
  pass_axis_->setTickCount(std::min<int>(
      11, static_cast<int>(screen_.passes.size()) + 1 < 2 ? 2 : static_cast<int>(screen_.passes.size()) + 1));
  pass_energy_axis_->setRange(bottom, top > bottom ? top * 1.05 : bottom + 1);
}

// The curve a part at a time: each part within about an eighth of a frame,
// beside the results and the drawing of both plots, so that
// the window answers while a thousand passes a point take their time.
void AmplifierWindow::DrawCurvePart() {
  QElapsedTimer spent;
  spent.start();
  bool complete = false;
  while (!complete && spent.elapsed() < kCurveMillisecondsPerPart) complete = DrawCurve(screen_, 1);
  ShowCurve();
  if (!complete) curve_timer_->start();
}

void AmplifierWindow::ShowCurve() {
  QList<QPointF> curve;
  QList<QPointF> line;
  QList<QPointF> marker;
  double low = 0;
  double high = 0;
  const auto widen = [&low, &high](double y) {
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
    // The small-signal line grows without bound: it is drawn only as far
    // as it helps to read the curve, up to a hundred times its top.
    const double ceiling = high * 100;
    for (const CurvePoint& p : screen_.small_signal_line)
      if (p.output_energy <= ceiling) line << QPointF(p.input_energy, p.output_energy);
    if (screen_.pulse.input_energy > 0 && screen_.whole_run.output_energy > 0)
      marker << QPointF(screen_.pulse.input_energy, screen_.whole_run.output_energy);
    for (const QPointF& p : line) widen(p.y());
  }
  curve_->replace(curve);
  small_signal_->replace(line);
  current_input_->replace(marker);
  if (screen_.has_results) {
    // The six decades from the start, while the curve still fills in.
    const double centre = screen_.pulse.input_energy > 0 ? screen_.pulse.input_energy : 1e-3;
    input_axis_->setRange(centre * 1e-3, centre * 1e3);
  }
  if (!curve.isEmpty()) {
    output_axis_->setRange(std::pow(10.0, std::floor(std::log10(low))), std::pow(10.0, std::ceil(std::log10(high))));
  }
}

void AmplifierWindow::CopyTable() { QGuiApplication::clipboard()->setText(Q(PassTableCsv(screen_))); }

bool AmplifierWindow::SavePlot(const QString& path) {
  QChartView* view = chart_views_[plots->currentIndex() == 1 ? 1 : 0];
  if (path.endsWith(".svg", Qt::CaseInsensitive)) {
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(view->size());
    svg.setViewBox(QRect(QPoint(0, 0), view->size()));
    svg.setTitle(view->chart()->title());
    QPainter painter;
    if (!painter.begin(&svg)) return false;
    view->render(&painter);
    return painter.end();
  }
  return view->grab().save(path, "PNG");
}

void AmplifierWindow::AskWhereToSavePlot() {
  // The table is not a plot: the plot last on view is saved.
  if (plots->currentIndex() > 1) plots->setCurrentIndex(0);
  const QString path =
      QFileDialog::getSaveFileName(this, "Save plot", "amplifier.png", "PNG image (*.png);;SVG drawing (*.svg)",
                                   nullptr, QFileDialog::DontUseNativeDialog);
  if (!path.isEmpty()) SavePlot(path);
}

}  // namespace raylith::ui

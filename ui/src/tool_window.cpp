/*
 * Gives each tool window the same frame: a scrolling column of grouped rows on the left, with Copy
 * table and Save plot buttons under it, and a tab widget of plots and a table on the right. A
 * subclass builds its rows with AddGroup, AddValueRow, AddValueBeside, AddInput and AddChoice,
 * adds charts with AddPlot and its table with AddTable, then calls KeepColumnWhole once the column
 * is full. Edits in inputs and choices call back into its InputsEdited. The Show helpers rewrite
 * boxes, red frames and the message line and keep what a screen reader says in step with them.
 * PlaceBeside and PlaceBesideWindow put a new window next to the main one on its screen.
 */
#include "raylith/ui/tool_window.h"

#include <QAccessible>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QGraphicsColorizeEffect>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QSvgGenerator>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace raylith::ui {

namespace {

// A refused box wears a red frame; the message under the inputs says why.
constexpr const char* kRefusedStyle = "QLineEdit { border: 2px solid #d00000; }";

// The plots and the table give up their room before the column of values:
// a window at the least size still shows a readable plot.
constexpr QSize kSmallestPlot(200, 150);

// Wide enough for a number of fifteen digits and an exponent.
constexpr int kLeastBoxWidth = 150;

// The column of values scrolls below this width rather than push the
// window off a small screen.
constexpr int kLeastColumnWidth = 220;

// What a plot needs beside a column kept whole: its axes' titles and tick
// labels unabridged.
constexpr int kReadablePlotWidth = 560;

// Between the two windows' frames.
constexpr int kGapBesideMainWindow = 8;

// "input energy, 0.1 J": what a screen reader announces of a box.
void NameForScreenReader(QLineEdit* box) {
  // Reads the quantity and unit properties that AddRow, AddValueBeside and AddInput set. An empty
  // box is announced as "none", and the unit is added only when the row has one, so a unit-less
  // row reads "laser medium, none".
  const QString unit = box->property("unit").toString();
  QString name = box->property("quantity").toString() + ", " + (box->text().isEmpty() ? "none" : box->text());
  if (!unit.isEmpty()) name += " " + unit;
  box->setAccessibleName(name);
}

// Each call takes the grid's next row: caption in column 0, box in 1, unit in 2. The buddy lets
// the caption's mnemonic move the focus to the box, and the & is stripped from the spoken name.
void AddRow(QGridLayout* grid, const QString& caption, QLineEdit* box, const QString& unit) {
  const int row = grid->rowCount();
  auto* label = new QLabel(caption, box->parentWidget());
  label->setBuddy(box);
  grid->addWidget(label, row, 0);
  grid->addWidget(box, row, 1);
  grid->addWidget(new QLabel(unit, box->parentWidget()), row, 2);
  box->setProperty("quantity", QString(caption).remove('&'));
  box->setProperty("unit", unit);
}

// Only groups made by AddGroup fit this: their layout is a QVBoxLayout whose first item is the
// grid.
QGridLayout* GridOf(QGroupBox* group) {
  auto* layout = static_cast<QVBoxLayout*>(group->layout());
  return static_cast<QGridLayout*>(layout->itemAt(0)->layout());
}

// The picture of a plot with its title line above it, so that it can be
// read alone.
void PaintWithTitle(QPainter& painter, QChartView* view, const QString& title, int band) {
  // The whole picture is filled white, and the title is drawn in the top band, inset 8 pixels on
  // each side. The chart is then rendered below the band at its on-screen size.
  painter.fillRect(QRect(0, 0, view->width(), band + view->height()), Qt::white);
  painter.setPen(Qt::black);
  painter.drawText(QRect(8, 0, view->width() - 16, band), Qt::AlignVCenter | Qt::AlignLeft, title);
  view->render(&painter, QRectF(0, band, view->width(), view->height()));
}

}  // namespace

QRect PlaceBeside(const QRect& main, const QSize& size, const QRect& available) {
  // The window starts at main's top, clamped so that its bottom stays on the screen. The max keeps
  // the clamp's bounds in order when the window is taller than the screen, which then puts it at
  // the screen's top.
  const int top =
      std::clamp(main.top(), available.top(), std::max(available.top(), available.bottom() + 1 - size.height()));
  const int right = main.right() + 1 + kGapBesideMainWindow;
  // For example, with main spanning x 100 to 599 on a screen 0 to 1919 and a width of 600, right
  // is 608 and 608 + 600 ≤ 1920, so the window goes at x 608.
  if (right + size.width() <= available.right() + 1) return {QPoint(right, top), size};
  const int left = main.left() - kGapBesideMainWindow - size.width();
  if (left >= available.left()) return {QPoint(left, top), size};
  // No room on either side: on the side with more room, as far from the
  // main window as the screen allows.
  const bool right_side = available.right() - main.right() >= main.left() - available.left();
  const int x = right_side ? available.right() + 1 - size.width() : available.left();
  // The max keeps a window wider than the screen starting at the screen's left edge.
  return {QPoint(std::max(available.left(), x), top), size};
}

ToolWindow::ToolWindow(const QString& object_name, QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(object_name);
  auto* column = new QWidget;
  column_ = new QVBoxLayout(column);
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName("ValuesScroll");
  scroll_->setWidget(column);
  // The scroll area resizes the column to its own width, so the rows stretch and scroll only when
  // the window is narrower than the column needs.
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  scroll_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  scroll_->setMinimumWidth(kLeastColumnWidth);

  copy_table = new QPushButton("&Copy table", this);
  save_plot = new QPushButton("&Save plot…", this);
  copy_table->setAccessibleName("copy table");
  save_plot->setAccessibleName("save plot");
  connect(copy_table, &QPushButton::clicked, this, &ToolWindow::CopyTable);
  connect(save_plot, &QPushButton::clicked, this, &ToolWindow::AskWhereToSavePlot);

  plots = new QTabWidget(this);
  plots->setAccessibleName("plots and table");
  plots->setMinimumSize(kSmallestPlot);

  auto* left = new QVBoxLayout;
  left->addWidget(scroll_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(copy_table);
  buttons->addWidget(save_plot);
  left->addLayout(buttons);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left);
  // The tabs have stretch 1 and take all spare width; the column keeps only the width its size
  // policy and KeepColumnWhole give it.
  layout->addWidget(plots, 1);

  // Closed from the keyboard too, where no window manager offers Alt+F4.
  auto* close_window = new QAction(this);
  // Added to the window itself, so the shortcut works wherever the focus is inside it.
  close_window->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
  connect(close_window, &QAction::triggered, this, &QWidget::close);
  addAction(close_window);
}

ToolWindow::~ToolWindow() = default;

QGroupBox* ToolWindow::AddGroup(const QString& title) {
  auto* group = new QGroupBox(title, column_->parentWidget());
  // Builds the shape GridOf relies on: the group, a QVBoxLayout, and a grid as that layout's first
  // item. Later items such as a message line or notes go under the grid.
  auto* layout = new QVBoxLayout(group);
  layout->addLayout(new QGridLayout);
  column_->addWidget(group);
  groups_.push_back(group);
  return group;
}

QLineEdit* ToolWindow::AddValueRow(QGroupBox* group, const QString& caption, const QString& unit) {
  auto* box = new QLineEdit(group);
  // A value row is only shown, never typed in, unlike an input from AddInput.
  box->setReadOnly(true);
  box->setMinimumWidth(kLeastBoxWidth);
  AddRow(GridOf(group), caption, box, unit);
  return box;
}

// Takes only a box that AddValueRow or AddInput placed. The new box goes in that box's row at
// column 3, with the same unit at column 4. Having no label, it is spoken by the given name.
QLineEdit* ToolWindow::AddValueBeside(QLineEdit* left, const QString& spoken) {
  auto* group = static_cast<QGroupBox*>(left->parentWidget());
  QGridLayout* grid = GridOf(group);
  int row = 0, column = 0, rows = 0, columns = 0;
  grid->getItemPosition(grid->indexOf(left), &row, &column, &rows, &columns);
  auto* box = new QLineEdit(group);
  box->setReadOnly(true);
  box->setMinimumWidth(kLeastBoxWidth);
  const QString unit = left->property("unit").toString();
  grid->addWidget(box, row, 3);
  grid->addWidget(new QLabel(unit, group), row, 4);
  box->setProperty("quantity", spoken);
  box->setProperty("unit", unit);
  return box;
}

void ToolWindow::AddColumnHeadings(QGroupBox* group, const QStringList& headings) {
  QGridLayout* grid = GridOf(group);
  const int row = grid->rowCount();
  // Heading i goes over column 1 + 2i, so two headings land over columns 1 and 3, where the boxes
  // are.
  for (int i = 0; i < headings.size(); ++i) grid->addWidget(new QLabel(headings[i], group), row, 1 + 2 * i);
}

QLineEdit* ToolWindow::AddInput(QGroupBox* group, const QString& caption, const QString& spoken, const QString& unit,
                                const QString& text) {
  auto* box = new QLineEdit(group);
  box->setMinimumWidth(kLeastBoxWidth);
  box->setText(text);
  AddRow(GridOf(group), caption, box, unit);
  // The spoken name replaces the caption that AddRow stored, so a screen reader does not say the
  // mnemonic caption.
  box->setProperty("quantity", spoken);
  // textEdited fires only when the user edits the text, not on setText, so the program's own
  // writes do not call InputsEdited again.
  connect(box, &QLineEdit::textEdited, this, [this] { InputsEdited(); });
  return box;
}

QComboBox* ToolWindow::AddChoice(QGroupBox* group, const QString& caption, const QString& spoken,
                                 const QStringList& items) {
  auto* choice = new QComboBox(group);
  choice->addItems(items);
  choice->setAccessibleName(spoken);
  QGridLayout* grid = GridOf(group);
  const int row = grid->rowCount();
  auto* label = new QLabel(caption, group);
  label->setBuddy(choice);
  grid->addWidget(label, row, 0);
  grid->addWidget(choice, row, 1);
  connect(choice, &QComboBox::currentIndexChanged, this, [this] { InputsEdited(); });
  return choice;
}

void ToolWindow::AddMessageLine(QGroupBox* group) {
  message = new QLabel(group);
  message->setObjectName("MessageLine");
  message->setWordWrap(true);
  message->setStyleSheet("color: #b00000;");
  // The message can be selected and copied but not edited.
  message->setTextInteractionFlags(Qt::TextSelectableByMouse);
  static_cast<QVBoxLayout*>(group->layout())->addWidget(message);
}

QChartView* ToolWindow::AddPlot(QChart* chart, const QString& tab_caption) {
  auto* view = new QChartView(chart, plots);
  view->setRenderHint(QPainter::Antialiasing);
  // The view is named by the chart's title as it reads when the plot is added.
  view->setAccessibleName(chart->title());
  view->setFocusPolicy(Qt::StrongFocus);
  view->setMinimumSize(kSmallestPlot);
  // PlotOnView indexes this list by tab position, which matches only while the plots are added
  // before the table.
  plot_views_.push_back(view);
  plots->addTab(view, tab_caption);
  return view;
}

// Sets the column's least width to its content's width plus a scroll bar, capped at the screen's
// available width less kReadablePlotWidth and never below kLeastColumnWidth. With content of 380
// px, a 16 px bar and a 1366 px screen, room is 806 and the column takes 396. On a 700 px screen
// room is 140, so the column takes 220 and scrolls.
void ToolWindow::KeepColumnWhole() {
  const int scroll_bar = scroll_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  // On a small screen the plots keep room to be read, and the column scrolls.
  const QScreen* shown_on = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
  // With no screen at all room is 0, and the column falls back to kLeastColumnWidth.
  const int room = shown_on != nullptr ? shown_on->availableGeometry().width() - kReadablePlotWidth : 0;
  const int whole = scroll_->widget()->sizeHint().width() + scroll_bar;
  const int width = std::clamp(whole, kLeastColumnWidth, std::max(kLeastColumnWidth, room));
  scroll_->setMinimumWidth(width);
  // Not wider either: a scroll area asks for more room than it needs, up to
  // a width of its own, which would leave a small screen's plots unreadable.
  if (width < whole) scroll_->setMaximumWidth(width);
}

QTableView* ToolWindow::AddTable(QAbstractItemModel* model, const QString& tab_caption, const QString& spoken) {
  table_ = new QTableView(plots);
  table_->setAccessibleName(spoken);
  // Parented to the view, so the model is deleted with it. table_ keeps the last table added,
  // which is the one ShowStale disables.
  model->setParent(table_);
  table_->setModel(model);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // Each row is one line of the table's font plus 6 pixels.
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
  plots->addTab(table_, tab_caption);
  return table_;
}

void ToolWindow::ShowValue(QLineEdit* box, const QString& text) {
  // Setting the same text is skipped. The caret goes back to the start so that a long number shows
  // its first digits, and the spoken name is rebuilt from the new text.
  if (box->text() != text) box->setText(text);
  box->setCursorPosition(0);
  NameForScreenReader(box);
}

void ToolWindow::ShowInputCheck(QLineEdit* box, const std::optional<std::string>& refusal) {
  // An empty style sheet removes the red frame. The refusal becomes the box's accessible
  // description, and the name is rebuilt.
  box->setStyleSheet(refusal ? kRefusedStyle : "");
  box->setAccessibleDescription(refusal ? QString::fromStdString(*refusal) : QString());
  NameForScreenReader(box);
}

void ToolWindow::ShowWarning(QLineEdit* box, const std::optional<QColor>& colour, const QString& why) {
  // Unlike ShowInputCheck, the colour is the caller's choice and the reason also shows as a tool
  // tip; no colour clears the frame.
  box->setStyleSheet(colour ? QString("QLineEdit { border: 2px solid %1; }").arg(colour->name()) : QString());
  box->setToolTip(why);
  box->setAccessibleDescription(why);
}

void ToolWindow::ShowMessage(const QStringList& lines) {
  const QString text = lines.join('\n');
  // Visibility follows the lines on every call. Only a change of text is announced and signalled,
  // so repeated Show calls with the same messages stay silent.
  message->setVisible(!lines.isEmpty());
  if (message->text() == text) return;
  message->setText(text);
  // A screen reader reads the line by its name, and says a change as it
  // comes: the user's eyes are on the box being typed in.
  message->setAccessibleName(text.isEmpty() ? QString("no message") : text);
  QAccessibleEvent changed(message, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&changed);
  // The alert is raised only when there is something to say, not when the line is cleared.
  if (!text.isEmpty()) {
    QAccessibleEvent alert(message, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
  }
  emit MessageAnnounced(text);
}

void ToolWindow::ShowStale(const std::optional<QString>& stale) {
  const bool current = !stale.has_value();
  for (QChartView* view : plot_views_) {
    // Greyed as the numbers are, and kept readable.
    if (current) {
      view->setGraphicsEffect(nullptr);
    } else if (view->graphicsEffect() == nullptr) {
      auto* grey = new QGraphicsColorizeEffect;
      grey->setColor(Qt::gray);
      view->setGraphicsEffect(grey);
    }
  }
  if (table_ != nullptr) table_->setEnabled(current);
  copy_table->setEnabled(current);
  save_plot->setEnabled(current);
  // The tool tips are cleared when current and carry the reason when stale.
  const QString why = current ? QString() : *stale;
  copy_table->setToolTip(why);
  save_plot->setToolTip(why);
}

QChartView* ToolWindow::PlotOnView() const {
  // With the table's tab, or no current tab (-1), the first plot is taken.
  const auto at = static_cast<std::size_t>(std::max(0, plots->currentIndex()));
  return at < plot_views_.size() ? plot_views_[at] : plot_views_.front();
}

// Writes through QSaveFile, so the file at path is replaced only when commit succeeds. Each
// failure cancels the write and, when error is given, puts the file's error string there.
bool ToolWindow::SavePlot(const QString& path, QString* error) {
  QChartView* view = PlotOnView();
  const QString title = PlotTitleLine();
  // The title band is two lines of the view's font high.
  const int band = view->fontMetrics().height() * 2;
  const QSize size(view->width(), view->height() + band);
  QSaveFile file(path);
  const auto failed = [&file, error] {
    if (error != nullptr) *error = file.errorString();
    file.cancelWriting();
    return false;
  };
  if (!file.open(QIODevice::WriteOnly)) return failed();
  // The format follows the extension alone: .svg in any case gives a vector drawing, and any other
  // name gives a PNG.
  if (path.endsWith(".svg", Qt::CaseInsensitive)) {
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(title);
    svg.setDescription(view->chart()->title());
    QPainter painter;
    if (!painter.begin(&svg)) return failed();
    PaintWithTitle(painter, view, title, band);
    if (!painter.end()) return failed();
  } else {
    // The image is made at the view's device pixel ratio, so on a high-density screen the saved
    // picture is sharp at the same logical size.
    QImage image(size * view->devicePixelRatio(), QImage::Format_ARGB32);
    image.setDevicePixelRatio(view->devicePixelRatio());
    QPainter painter(&image);
    PaintWithTitle(painter, view, title, band);
    painter.end();
    // The title also goes into the PNG's text under the key Title.
    image.setText("Title", title);
    if (!image.save(&file, "PNG")) return failed();
  }
  if (!file.commit()) return failed();
  return true;
}

void ToolWindow::AskWhereToSavePlot() {
  // The table is not a plot: the plot last on view is saved.
  if (static_cast<std::size_t>(plots->currentIndex()) >= plot_views_.size()) plots->setCurrentIndex(0);
  const QString path =
      QFileDialog::getSaveFileName(this, "Save plot", "amplifier.png", "PNG image (*.png);;SVG drawing (*.svg)",
                                   nullptr, QFileDialog::DontUseNativeDialog);
  // An empty path means the user cancelled the dialog; nothing is written.
  if (path.isEmpty()) return;
  QString error;
  if (!SavePlot(path, &error))
    QMessageBox::warning(this, "Save plot", QString("The plot was not saved to %1: %2").arg(path, error));
}

void ToolWindow::CopyTable() { QGuiApplication::clipboard()->setText(TableCsv()); }

// Shrinks the window to fit the screen less its frame, never below its least size hint, then
// places its frame with PlaceBeside. With no screen, the window is left where it is.
void ToolWindow::PlaceBesideWindow(const QWidget& main_window) {
  const QScreen* screen = main_window.screen();
  if (screen == nullptr) return;
  const QRect available = screen->availableGeometry();
  // The frame is not known before the window is first shown: the main
  // window's frame margins stand for it.
  const QMargins frame(main_window.geometry().left() - main_window.frameGeometry().left(),
                       main_window.geometry().top() - main_window.frameGeometry().top(),
                       main_window.frameGeometry().right() - main_window.geometry().right(),
                       main_window.frameGeometry().bottom() - main_window.geometry().bottom());
  const QSize most = available.size().shrunkBy(frame);
  resize(size().boundedTo(most).expandedTo(minimumSizeHint()));
  // PlaceBeside works on frames, and move sets the position of the frame's top-left corner, so the
  // frame's size is what gets placed.
  const QRect placed = PlaceBeside(main_window.frameGeometry(), size().grownBy(frame), available);
  move(placed.topLeft());
}

}  // namespace raylith::ui

#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

#include "raylith/screen/tool_rod.h"

class QAbstractItemModel;
class QChart;
class QComboBox;
class QChartView;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QTableView;
class QVBoxLayout;

namespace raylith::ui {

// Where a tool window of `size` (its frame) opens beside the main window's
// frame `main` on a screen's `available` area: to its right where that has
// room, else to its left, else where it covers least of it, always on the
// screen as far as it fits.
QRect PlaceBeside(const QRect& main, const QSize& size, const QRect& available);

// The frame of a calculation on the main window's rod: on the left, in a
// column that scrolls where the window is smaller than it, the subclass's
// groups of rows (the rod, the inputs with their inline checks and the
// message line, the results), then Copy table and Save plot; on the right
// the plots and the table as tabs, which give up their room first. A
// subclass builds its rows with the Add functions, shows its model with
// the Show functions and answers the four virtual functions; the frame
// keeps export to what the boxes hold.
class ToolWindow : public QWidget {
  Q_OBJECT
 public:
  ~ToolWindow() override;

  // The main window's rod after its last action.
  virtual void FollowRod(const ToolRod& rod) = 0;

  // Writes the plot on view with the title line above it: SVG for a name
  // ending in .svg, else PNG, in whole or not at all. False with the
  // reason in `error` (if given) when it cannot be written.
  bool SavePlot(const QString& path, QString* error = nullptr);
  // The table as csv on the clipboard.
  void CopyTable();
  // Opens beside the main window where the screen has room.
  void PlaceBesideWindow(const QWidget& main_window);

  QTabWidget* plots = nullptr;
  QPushButton* copy_table = nullptr;
  QPushButton* save_plot = nullptr;
  QLabel* message = nullptr;

 signals:
  // The message line changed and was announced to assistive technology.
  void MessageAnnounced(const QString& text);

 protected:
  explicit ToolWindow(const QString& object_name, QWidget* parent = nullptr);

  // ---- Building, in the order shown.
  QGroupBox* AddGroup(const QString& title);
  // A read-only value: its caption, its box and its unit.
  QLineEdit* AddValueRow(QGroupBox* group, const QString& caption, const QString& unit);
  // A second read-only value on the row of `left`, to its right with the
  // same unit: a value beside the one it is compared with. `spoken` names
  // it for a screen reader.
  QLineEdit* AddValueBeside(QLineEdit* left, const QString& spoken);
  // A row of headings over the columns of values, the first over the first
  // column of boxes.
  void AddColumnHeadings(QGroupBox* group, const QStringList& headings);
  // An input box; `caption` may carry a mnemonic, `spoken` is the name a
  // screen reader says. Every edit runs InputsEdited.
  QLineEdit* AddInput(QGroupBox* group, const QString& caption, const QString& spoken, const QString& unit,
                      const QString& text);
  // A choice among `items`, the first chosen; every choice runs
  // InputsEdited.
  QComboBox* AddChoice(QGroupBox* group, const QString& caption, const QString& spoken, const QStringList& items);
  // The message line, under the rows of `group`.
  void AddMessageLine(QGroupBox* group);
  QChartView* AddPlot(QChart* chart, const QString& tab_caption);
  QTableView* AddTable(QAbstractItemModel* model, const QString& tab_caption, const QString& spoken);
  // Once the rows are built: the column of values as wide as its rows, for
  // rows too wide for a scroll area's own preferred width (two values
  // side by side), where the screen leaves the plots room to be read; it
  // then scrolls only in height.
  void KeepColumnWhole();

  // ---- Showing.
  static void ShowValue(QLineEdit* box, const QString& text);
  // A refused input wears a red frame and carries its refusal for a
  // screen reader.
  static void ShowInputCheck(QLineEdit* box, const std::optional<std::string>& refusal);
  // A result against a limit: a frame of `colour` (none without one) and a
  // tool tip, also read by a screen reader, that says why.
  static void ShowWarning(QLineEdit* box, const std::optional<QColor>& colour, const QString& why);
  // The message line, read by a screen reader and announced on a change.
  void ShowMessage(const QStringList& lines);
  // While `stale` holds why, the results on view do not belong to the
  // boxes' texts: they are greyed, plots and table with them, and nothing
  // is exported; the buttons' tool tip says why.
  void ShowStale(const std::optional<QString>& stale);

  // ---- What the subclass answers.
  virtual void InputsEdited() = 0;
  virtual QString TableCsv() const = 0;
  // What the plot shows, for a saved picture to be read alone.
  virtual QString PlotTitleLine() const = 0;

 private:
  void AskWhereToSavePlot();
  QChartView* PlotOnView() const;

  QVBoxLayout* column_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  std::vector<QGroupBox*> groups_;
  std::vector<QChartView*> plot_views_;
  QTableView* table_ = nullptr;
};

}  // namespace raylith::ui

#include "raylith/app/error_dialog.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "raylith/app/report_text_fit.h"
#include "report_title_row.h"

namespace raylith::app {

namespace {

// Room the window system's frame and title bar take around the dialog.
constexpr int kFrameAllowance = 48;

// The report belongs to the window it reports on: the window system keeps
// it above that window (its transient parent), it blocks the whole program
// (application modal), and it offers neither minimise nor maximise, so it
// cannot be put out of sight while the window waits for its answer.
constexpr Qt::WindowFlags kReportHints =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// The window the report belongs to: the active one, or else the program's
// main window, should no window of the program be active at that moment.
QWidget* ReportOwner(QWidget* active) {
  if (active != nullptr) return active;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->windowType() == Qt::Window && top->isVisible()) return top;
  }
  return nullptr;
}

QRect AvailableArea(const QWidget* owner) {
  const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 800, 600);
}

// Short messages read as a plain caption, as they always have.
QLabel* CaptionFor(const QString& text, QDialog* dialog) {
  auto* message = new QLabel(text, dialog);
  message->setTextFormat(Qt::PlainText);
  message->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return message;
}

// A message too long for one screen: the whole text, wrapped anywhere a
// line is full (a pasted text has no spaces to wrap at), and scrollable.
// Qt lays out a paragraph as a whole, which takes minutes for a million
// characters; so, where a line may be that long, long lines are cut into
// paragraphs of about one row each and only the rows in view are laid out.
// A screen reader gets the text uncut as the view's name.
QPlainTextEdit* ScrollableTextFor(const QString& text, QSize extent, bool cut_into_rows, QDialog* dialog) {
  auto* message = new QPlainTextEdit(dialog);
  message->setReadOnly(true);
  message->setFrameShape(QFrame::NoFrame);
  message->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  message->setBackgroundVisible(false);
  QPalette palette = message->palette();
  palette.setColor(QPalette::Base, dialog->palette().color(QPalette::Window));
  message->setPalette(palette);
  message->setFixedSize(extent);
  const int row = std::max(1, extent.width() / std::max(1, message->fontMetrics().averageCharWidth()));
  message->setPlainText(cut_into_rows ? CutIntoRows(text, row) : text);
  message->setAccessibleName(text);
  return message;
}

// What tells the two reports apart: what it is called, its icon, whether
// it offers Abort, and whether a line of its text may be a paste of any
// length (an error's message) or is short enough to wrap between words
// (a notice's lines).
struct ReportKind {
  const char* name;  // "Error": the objects ErrorDialog, ErrorIcon and ErrorText
  QStyle::StandardPixmap icon;
  bool offers_abort;
  bool lines_of_any_length;
};

constexpr ReportKind kErrorReport{"Error", QStyle::SP_MessageBoxCritical, true, true};
constexpr ReportKind kNoticeReport{"Notice", QStyle::SP_MessageBoxWarning, false, false};

QLabel* IconFor(const ReportKind& kind, int extent, QDialog* dialog) {
  auto* icon = new QLabel(dialog);
  icon->setObjectName(QString::fromLatin1(kind.name) + "Icon");
  icon->setPixmap(dialog->style()->standardIcon(kind.icon, nullptr, dialog).pixmap(extent, extent));
  icon->setAlignment(Qt::AlignTop);
  return icon;
}

struct ReportButtons {
  QPushButton* ok;
  QPushButton* abort;  // none in a notice
};

ReportButtons ButtonsFor(const ReportKind& kind, QDialog* dialog) {
  auto* ok = new QPushButton("&OK", dialog);
  ok->setObjectName("OkButton");
  QPushButton* abort = nullptr;
  if (kind.offers_abort) {
    abort = new QPushButton("Abort", dialog);
    abort->setObjectName("AbortButton");
  }
  ok->setDefault(true);
  return {ok, abort};
}

// What the text may take of the screen once the frame, the margins, the
// icon and the row of buttons have theirs.
QSize RoomForText(const QRect& available, const QLayout& layout, int icon_extent, const QPushButton& ok) {
  const QMargins margins = layout.contentsMargins();
  const int spacing = std::max(layout.spacing(), 0);
  return QSize(
      available.width() - kFrameAllowance - margins.left() - margins.right() - icon_extent - spacing,
      available.height() - kFrameAllowance - margins.top() - margins.bottom() - spacing - ok.sizeHint().height());
}

QWidget* MessageFor(const ReportKind& kind, const QString& text, QSize room, QDialog* dialog) {
  const ReportTextExtent fit = FitReportText(text, dialog->fontMetrics(), room);
  QWidget* message = fit.fits_as_caption ? static_cast<QWidget*>(CaptionFor(text, dialog))
                                         : ScrollableTextFor(text, fit.extent, kind.lines_of_any_length, dialog);
  message->setObjectName(QString::fromLatin1(kind.name) + "Text");
  return message;
}

// The title row where the report draws its own, the icon beside the text,
// and the buttons at the bottom right.
void LayOut(QDialog& dialog, QVBoxLayout& layout, bool own_title_row, QLabel* icon, QWidget* message,
            const ReportButtons& buttons) {
  if (own_title_row) {
    // Without the window system's frame, the report keeps a visible edge.
    dialog.setStyleSheet("QDialog#" + dialog.objectName() + " { border: 1px solid palette(dark); }");
    layout.addWidget(new ReportTitleRow(&dialog));
  }
  auto* top = new QHBoxLayout;
  top->addWidget(icon);
  top->addWidget(message, 1);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  row->addWidget(buttons.ok);
  if (buttons.abort != nullptr) row->addWidget(buttons.abort);
  layout.addLayout(top);
  layout.addLayout(row);
  layout.setSizeConstraint(QLayout::SetFixedSize);
}

// Centred on its owner as usual, but never past the edges of the screen,
// whatever the size of the owner or of the report.
void PlaceOnScreen(QDialog& dialog, const QWidget* owner, const QRect& available) {
  dialog.adjustSize();
  const QSize size = dialog.size() + QSize(kFrameAllowance, kFrameAllowance);
  const QPoint centre = owner != nullptr ? owner->frameGeometry().center() : available.center();
  dialog.move(std::clamp(centre.x() - size.width() / 2, available.left(),
                         std::max(available.left(), available.right() + 1 - size.width())),
              std::clamp(centre.y() - size.height() / 2, available.top(),
                         std::max(available.top(), available.bottom() + 1 - size.height())));
}

ErrorChoice AwaitAnswer(QDialog& dialog, const ReportButtons& buttons) {
  bool aborted = false;
  QObject::connect(buttons.ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  if (buttons.abort != nullptr) {
    QObject::connect(buttons.abort, &QPushButton::clicked, &dialog, [&] {
      aborted = true;
      dialog.accept();
    });
  }
  buttons.ok->setFocus();
  dialog.exec();  // rejected (Escape, close box, Alt+F4) counts as OK
  return aborted ? ErrorChoice::kAbort : ErrorChoice::kOk;
}

ErrorChoice ShowReport(const ReportKind& kind, const QString& title, const QString& text, QWidget* active) {
  QWidget* const owner = ReportOwner(active);
  const bool own_title_row = ReportNeedsItsOwnTitleRow();
  // Qt drops the frameless hint where a title bar is asked for.
  QDialog dialog(owner, own_title_row ? Qt::Dialog | Qt::FramelessWindowHint : kReportHints);
  dialog.setObjectName(QString::fromLatin1(kind.name) + "Dialog");
  dialog.setWindowTitle(title);
  dialog.setWindowModality(Qt::ApplicationModal);

  const int icon_extent = dialog.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &dialog);
  QLabel* const icon = IconFor(kind, icon_extent, &dialog);
  const ReportButtons buttons = ButtonsFor(kind, &dialog);
  auto* layout = new QVBoxLayout(&dialog);
  const QRect available = AvailableArea(owner);
  QWidget* const message = MessageFor(kind, text, RoomForText(available, *layout, icon_extent, *buttons.ok), &dialog);
  LayOut(dialog, *layout, own_title_row, icon, message, buttons);
  PlaceOnScreen(dialog, owner, available);
  return AwaitAnswer(dialog, buttons);
}

}  // namespace

ErrorChoice ShowErrorDialog(const QString& title, const QString& text, QWidget* active) {
  return ShowReport(kErrorReport, title, text, active);
}

void ShowNoticeDialog(const QString& title, const QString& text, QWidget* active) {
  ShowReport(kNoticeReport, title, text, active);
}

}  // namespace raylith::app

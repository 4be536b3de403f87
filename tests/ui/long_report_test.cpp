// The report of a very long text (a paste into an edit box) stays within
// the screen with both buttons reachable, and keeps the whole message.
#include <QAccessible>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include "raylith/app/report_text_fit.h"
#include "window_fixture.h"

namespace raylith::testing {
namespace {

using LongReport = WindowTest;

// This is the same tail as in error_report_test.cpp, and the expected message is rebuilt with it.
const QString kTail = "\n\nPress OK to ignore and risk data corruption.\nPress Abort to kill the program.";

// A snapshot of the report taken while it is open: its rectangles in global screen coordinates,
// its texts and its buttons.
struct ReportSeen {
  QRect available;
  QRect frame;
  QRect ok;
  QRect abort;
  QString shown;  // the text on screen, with the breaks of its rows removed
  // The accessible name of the text view, which is compared with the full message including its
  // line breaks.
  QString accessible;
  QStringList buttons;
  QString default_button;
};

// The widget's rectangle in global coordinates, so it can be compared with the dialog's frame and
// the screen's available area.
QRect OnScreen(const QWidget* widget) { return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()); }

TEST_F(LongReport, FitsTheScreenWithBothButtonsAndTheWholeText) {
  for (const int length : {20000, 1000000}) {
    SCOPED_TRACE(length);
    QString pasted;
    pasted.reserve(length);
    while (pasted.size() < length) pasted += "0123456789abcdefghij";
    const QString message = "\"" + pasted + "\" is an invalid float." + kTail;

    std::vector<ReportSeen> seen;
    QTimer poll;
    poll.setInterval(5);
    // The report is modal and Key does not return while it is open, so this timer inspects the
    // dialog from inside that wait and then clicks OK.
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      // Only the first visible modal dialog is recorded, and later ticks return at once.
      if (dialog == nullptr || !dialog->isVisible() || !seen.empty()) return;
      auto* ok = dialog->findChild<QPushButton*>("OkButton");
      auto* abort = dialog->findChild<QPushButton*>("AbortButton");
      ReportSeen s;
      s.available = dialog->screen()->availableGeometry();
      s.frame = dialog->frameGeometry();
      s.ok = OnScreen(ok);
      s.abort = OnScreen(abort);
      // The text is shown either in a plain text view or in a label, both named ErrorText, and
      // only the view is read for an accessible name.
      if (auto* view = dialog->findChild<QPlainTextEdit*>("ErrorText")) {
        s.shown = view->toPlainText().remove('\n');
        s.accessible = QAccessible::queryAccessibleInterface(view)->text(QAccessible::Name);
      } else if (auto* label = dialog->findChild<QLabel*>("ErrorText")) {
        s.shown = label->text().remove('\n');
      }
      for (QPushButton* b : {ok, abort}) s.buttons << b->text();
      s.default_button = ok->isDefault() ? ok->text() : abort->text();
      seen.push_back(s);
      // Reachable by the mouse: a click through the dialog's window on OK.
      QTest::mouseClick(dialog->windowHandle(), Qt::LeftButton, Qt::NoModifier, ok->mapTo(dialog, ok->rect().center()));
    });
    poll.start();

    // setText puts the whole paste in at once instead of typing it key by key.
    W().rd_Edit->setText(pasted);
    W().rd_Edit->setFocus(Qt::OtherFocusReason);
    Key(Qt::Key_Return);
    poll.stop();

    ASSERT_EQ(seen.size(), 1u);
    const ReportSeen& s = seen[0];
    EXPECT_TRUE(s.available.contains(s.frame)) << "report " << s.frame.width() << "x" << s.frame.height();
    EXPECT_TRUE(s.frame.contains(s.ok));
    EXPECT_TRUE(s.frame.contains(s.abort));
    EXPECT_EQ(s.shown, QString(message).remove('\n'));
    EXPECT_EQ(s.accessible, message);
    EXPECT_EQ(s.buttons, (QStringList{"&OK", "Abort"}));
    EXPECT_EQ(s.default_button, "&OK");
    EXPECT_FALSE(QApplication::activeModalWidget());  // the click on OK closed it
    EXPECT_EQ(Focused(), W().rd_Edit);
  }
}

// CutIntoRows breaks lines longer than row characters and starts counting again after each
// existing newline. The last case shows that a surrogate pair counts as one character: with row 2,
// "a" and the pair share the first row.
TEST(ReportRows, LongLinesAreCutShortOnesKept) {
  const struct {
    QString text;
    qsizetype row;
    QString cut;
  } cases[] = {
      {"abcdefg", 3, "abc\ndef\ng"},
      {"abcdef", 3, "abc\ndef"},
      {"ab\n\nPress", 3, "ab\n\nPre\nss"},
      {"", 3, ""},
      {QString("a") + QChar(0xD83D) + QChar(0xDE00) + "b", 2, QString("a") + QChar(0xD83D) + QChar(0xDE00) + "\nb"},
  };
  for (const auto& c : cases) EXPECT_EQ(app::CutIntoRows(c.text, c.row), c.cut) << c.text.toStdString();
}

}  // namespace
}  // namespace raylith::testing

#include "raylith/app/application.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QPointer>
#include <QScopeGuard>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "raylith/app/error_dialog.h"
#include "raylith/qt_platform/qt_locale_source.h"
#include "raylith/screen/reported_message.h"

namespace raylith::app {

namespace {
// Both kinds: a widget that appears under the pointer between the two clicks
// of a double click gets the double-click event alone, as its press.
bool IsMousePress(const QEvent* event) {
  return event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
}

// The one line on standard error that names an error which arrived while
// another was being reported, its message as a report shows it.
std::string SecondErrorLine(const std::string& message) {
  std::string line = "raylith: an error while another was being reported: " + ReportedMessage(message);
  std::replace_if(
      line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  return line;
}
}  // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setQuitOnLastWindowClosed(true);
  installEventFilter(this);
}

QString TApplication::Title() {
  const QString name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
  return name.isEmpty() ? QStringLiteral("Error") : name;
}

QString TApplication::ReportText(const std::string& message) {
  const std::string reported = ReportedMessage(message);
  const QString text = QString::fromUtf8(reported.data(), static_cast<qsizetype>(reported.size()));
  return text + "\n\nPress OK to ignore and risk data corruption.\nPress Abort to kill the program.";
}

void TApplication::EndProcess(int exit_code) {
  std::fflush(nullptr);
  std::_Exit(exit_code);
}

void TApplication::HandleException(const std::string& message) {
  // A second error while a report is open cannot be reported in the window:
  // the program ends, as a failure, and says why where it still can.
  if (reporting_) {
    std::fprintf(stderr, "%s\n", SecondErrorLine(message).c_str());
    EndProcess(EXIT_FAILURE);
  }
  reporting_ = true;
  // Should the dialog itself fail, later errors are still reported.
  const auto reported = qScopeGuard([this] { reporting_ = false; });
  // A mouse press in progress ends here: the control it went to never sees it.
  if (press_in_progress_ != nullptr) cancelled_press_ = press_in_progress_;
  const QPointer<QWidget> active = activeWindow();
  const QPointer<QWidget> focused = focusWidget();
  const ErrorChoice choice = ShowErrorDialog(Title(), ReportText(message), active);
  // Abort is the user's own choice, not a failure.
  if (choice == ErrorChoice::kAbort) EndProcess(EXIT_SUCCESS);
  GiveBackFocus(active, focused);
}

void TApplication::ShowNotice(const QString& text) {
  const QPointer<QWidget> active = activeWindow();
  const QPointer<QWidget> focused = focusWidget();
  ShowNoticeDialog(QStringLiteral("Raylith"), text, active);
  GiveBackFocus(active, focused);
}

void TApplication::GiveBackFocus(const QPointer<QWidget>& active, const QPointer<QWidget>& focused) {
  // The window and the control that had the focus get it back, as when the
  // user returns to the window: no enter event.
  if (active) {
    active->activateWindow();
    // The window system confirms an activation later; the focus below has
    // to land in the active window, as it was before the report.
    if (!active->isActiveWindow()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  if (focused && focused->isVisible()) focused->setFocus(Qt::ActiveWindowFocusReason);
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  if (!IsMousePress(event) || !receiver->isWidgetType()) return QApplication::notify(receiver, event);
  // Qt moves the focus before it delivers the press; an error reported
  // during that move cancels the press.
  const QEvent* const outer = press_in_progress_;
  press_in_progress_ = event;
  const auto delivered = qScopeGuard([this, outer, event] {
    press_in_progress_ = outer;
    if (cancelled_press_ == event) cancelled_press_ = nullptr;
  });
  return QApplication::notify(receiver, event);
}

bool TApplication::eventFilter(QObject* watched, QEvent* event) {
  if (event == cancelled_press_ && IsMousePress(event)) return true;
  return QApplication::eventFilter(watched, event);
}

void TApplication::FollowNumberFormat(std::function<void(const NumberFormatSettings&)> follower) {
  number_format_follower_ = std::move(follower);
}

bool TApplication::event(QEvent* event) {
  if (event->type() == QEvent::LocaleChange && number_format_follower_)
    number_format_follower_(LoadNumberFormat(QtLocaleSource()));
  return QApplication::event(event);
}

}  // namespace raylith::app

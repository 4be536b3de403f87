#pragma once

#include <QApplication>
#include <QPointer>
#include <functional>
#include <string>

#include "raylith/numeric/number_format.h"

namespace raylith::app {

// The application object: runs the event loop, reports every error that
// leaves a handler in the error dialog, and follows the user's locale.
class TApplication : public QApplication {
  Q_OBJECT
 public:
  TApplication(int& argc, char** argv);

  // The report of one error. Returns after OK; Abort ends the process at
  // once with exit code 0. A second error while a report is open ends it at
  // once with exit code 1 and one line on standard error that names it.
  void HandleException(const std::string& message);

  // A report of something the user should know where nothing has failed,
  // titled "Raylith", with an OK button only. Returns when it is answered;
  // the window and the control that had the focus get it back.
  void ShowNotice(const QString& text);

  // Hands the locale's separators to `follower` whenever the regional
  // settings change.
  void FollowNumberFormat(std::function<void(const NumberFormatSettings&)> follower);

  // The running program's file name without directory and extension.
  static QString Title();

  // "Press OK…" text of the dialog for a message.
  static QString ReportText(const std::string& message);

 protected:
  bool notify(QObject* receiver, QEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  [[noreturn]] static void EndProcess(int exit_code);
  static void GiveBackFocus(const QPointer<QWidget>& active, const QPointer<QWidget>& focused);

  bool reporting_ = false;
  std::function<void(const NumberFormatSettings&)> number_format_follower_;
  // The mouse press being delivered to a control, and the one that an
  // error report cancelled. Only that press is held back: the presses of
  // the dialog's own loop, and every later one, go through.
  const QEvent* press_in_progress_ = nullptr;
  const QEvent* cancelled_press_ = nullptr;
};

}  // namespace raylith::app

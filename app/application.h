#pragma once

#include <QApplication>
#include <string>

namespace raylith::app {

// The application object: runs the event loop, reports every error that
// leaves a handler in the error dialog, and follows the user's locale.
class TApplication : public QApplication {
  Q_OBJECT
 public:
  TApplication(int& argc, char** argv);

  // The report of one error. Returns after OK; Abort, or a second error
  // while a report is open, ends the process at once with exit code 0.
  void HandleException(const std::string& message);

  // The running program's file name without directory and extension.
  static QString Title();

  // "Press OK…" text of the dialog for a message.
  static QString ReportText(const std::string& message);

 protected:
  bool notify(QObject* receiver, QEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  [[noreturn]] static void EndProcess();

  int reporting_depth_ = 0;
  int mouse_press_depth_ = 0;
  bool report_during_press_ = false;
};

}  // namespace raylith::app

#pragma once

// Running the real program, or the test child that starts the same way, as
// a process of its own, and the displays such a process may need.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace raylith::testing {

struct Finished {
  int exit_code = -1;
  QProcess::ExitStatus status = QProcess::CrashExit;
  QString output;
  QString errors;
};

Finished RunProgram(const QString& program, const QStringList& arguments, const QProcessEnvironment& env);

// A session without a display: none of the variables that name one or a
// window system.
QProcessEnvironment WithoutDisplay();

// An X server of the test's own (Xvfb) on a free display number, ended
// with the object or by Kill.
class VirtualXDisplay {
 public:
  VirtualXDisplay();
  ~VirtualXDisplay();
  bool Started() const { return !name_.isEmpty(); }
  QString Name() const { return name_; }  // ":N"
  void Kill();

 private:
  QProcess server_;
  QString name_;
};

// A directory that holds only Qt's X11 and offscreen platform plugins: a
// machine without the Wayland plugin, for a child that reads it from
// RAYLITH_TEST_ONLY_PLUGINS.
class PluginsWithoutWayland {
 public:
  PluginsWithoutWayland();
  QString Path() const { return dir_.path(); }

 private:
  QTemporaryDir dir_;
};

}  // namespace raylith::testing

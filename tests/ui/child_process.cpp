/*
 * Runs a program as a child process under a chosen environment and returns its exit code, exit
 * status, standard output and standard error. It also provides helpers that set up what such a
 * child needs: an environment with no display variables, a private Xvfb server, and a plugin
 * directory limited to two platform plugins. A global gtest environment holds a ConfigHome for the
 * whole test run.
 */
#include "child_process.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <memory>

#include "config_home.h"

namespace raylith::testing {

namespace {

// Every program these tests start reads an empty configuration of the
// tests' own, unless a test gives it another: never the developer's.
class EmptyConfiguration : public ::testing::Environment {
 public:
  void SetUp() override { home_ = std::make_unique<ConfigHome>(); }
  void TearDown() override { home_.reset(); }

 private:
  std::unique_ptr<ConfigHome> home_;
};

// Registration happens during static initialisation, so gtest sets the environment up before the
// first test and tears it down after the last.
[[maybe_unused]] const ::testing::Environment* const kEmptyConfiguration =
    ::testing::AddGlobalTestEnvironment(new EmptyConfiguration);

}  // namespace

Finished RunProgram(const QString& program, const QStringList& arguments, const QProcessEnvironment& env) {
  QProcess child;
  child.setProcessEnvironment(env);
  child.start(program, arguments);
  // After 60 seconds the expectation fails, but the fields are still returned with whatever the
  // process reports at that point.
  EXPECT_TRUE(child.waitForFinished(60000)) << program.toStdString() << " " << arguments.join(' ').toStdString();
  return {child.exitCode(), child.exitStatus(), QString::fromUtf8(child.readAllStandardOutput()),
          QString::fromUtf8(child.readAllStandardError())};
}

QProcessEnvironment WithoutDisplay() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // QT_QPA_PLATFORM is removed too, so the child cannot be told to use a particular window system.
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) env.remove(name);
  return env;
}

VirtualXDisplay::VirtualXDisplay() {
  // Xvfb picks a free display number and writes it to the descriptor named.
  server_.setProcessChannelMode(QProcess::SeparateChannels);
  server_.setStandardErrorFile(QProcess::nullDevice());
  server_.start("Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1024x768x24"});
  if (!server_.waitForStarted(10000)) return;
  // Waits until a whole line has arrived. After 10 seconds with no data the line stays empty,
  // name_ stays empty, and Started() is false.
  while (!server_.canReadLine() && server_.waitForReadyRead(10000)) {
  }
  const QString number = QString::fromLatin1(server_.readLine()).trimmed();
  // If Xvfb writes "99\n", the display name becomes ":99".
  if (!number.isEmpty()) name_ = ":" + number;
}

VirtualXDisplay::~VirtualXDisplay() { Kill(); }

void VirtualXDisplay::Kill() {
  // The destructor calls Kill as well, so after an earlier Kill this return skips a second wait.
  if (server_.state() == QProcess::NotRunning) return;
  server_.kill();
  server_.waitForFinished(10000);
}

PluginsWithoutWayland::PluginsWithoutWayland() {
  const QString from = QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms/";
  QDir(dir_.path()).mkdir("platforms");
  for (const char* plugin : {"libqxcb.so", "libqoffscreen.so"}) {
    // On Unix these are symbolic links, and only these two plugins are linked into the directory.
    EXPECT_TRUE(QFile::link(from + plugin, dir_.path() + "/platforms/" + plugin)) << plugin;
  }
}

}  // namespace raylith::testing

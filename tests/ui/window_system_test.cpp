// What start-up says about the window systems Qt tried, and how the end of
// the window system ends the program; each case in a child process of its
// own, started the way the program starts.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "child_process.h"

namespace raylith::testing {
namespace {

// No compositor serves this name: the test's runtime directory is new.
const QString kUnservedWayland = "raylith-test-no-compositor";
const QString kUnreachable =
    "the Wayland display \"raylith-test-no-compositor\" cannot be reached: "
    "Failed to create wl_display (No such file or directory)";
const QString kNoWaylandPlugin = "Qt's Wayland plugin is not installed (install qt6-wayland)";

// A login of the test's own: a runtime directory, where Wayland displays
// live, and no display or window system until a case names one.
class Session {
 public:
  Session() : env_(WithoutDisplay()) {
    env_.insert("XDG_RUNTIME_DIR", runtime_.path());
    env_.remove("XDG_SESSION_TYPE");
    // Sanitizer builds: what libdbus leaks is not the program's.
    env_.insert("LSAN_OPTIONS", "suppressions=" RAYLITH_LEAK_SUPPRESSIONS ":print_suppressions=0");
  }
  Session& Set(const char* name, const QString& value) {
    env_.insert(name, value);
    return *this;
  }
  Session& WithoutWaylandPlugin() {
    env_.insert("RAYLITH_TEST_ONLY_PLUGINS", plugins_.Path());
    return *this;
  }
  Finished Run(const QString& scenario = "close") const { return RunProgram(RAYLITH_ERROR_CHILD, {scenario}, env_); }
  const QProcessEnvironment& Environment() const { return env_; }

 private:
  QTemporaryDir runtime_;
  PluginsWithoutWayland plugins_;
  QProcessEnvironment env_;
};

TEST(WindowSystemStart, AFailedStartNamesWhatEachWindowSystemLacked) {
  struct Case {
    const char* what;
    std::function<void(Session&)> set_up;
    QString line;
  };
  const Case cases[] = {
      {"Wayland asked for, its compositor not running",
       [](Session& s) { s.Set("QT_QPA_PLATFORM", "wayland").Set("WAYLAND_DISPLAY", kUnservedWayland); },
       "raylith: no display to open the window on (" + kUnreachable + ")"},
      {"Wayland asked for, its plugin not installed",
       [](Session& s) {
         s.Set("QT_QPA_PLATFORM", "wayland").Set("WAYLAND_DISPLAY", kUnservedWayland).WithoutWaylandPlugin();
       },
       "raylith: cannot open the window: " + kNoWaylandPlugin},
      {"a Wayland session without the plugin, and no X display",
       [](Session& s) {
         s.Set("XDG_SESSION_TYPE", "wayland").Set("WAYLAND_DISPLAY", "wayland-0").WithoutWaylandPlugin();
       },
       "raylith: cannot open the window: " + kNoWaylandPlugin + "; could not connect to display (DISPLAY is not set)"},
      {"neither the Wayland nor the X display reachable",
       [](Session& s) { s.Set("WAYLAND_DISPLAY", kUnservedWayland).Set("DISPLAY", ":977"); },
       "raylith: no display to open the window on (" + kUnreachable + "; could not connect to display :977)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session session;
    c.set_up(session);
    const Finished f = session.Run();
    EXPECT_EQ(f.status, QProcess::NormalExit);
    EXPECT_EQ(f.exit_code, 1);
    EXPECT_EQ(f.errors.trimmed().toStdString(), c.line.toStdString());
    EXPECT_FALSE(f.output.contains("event loop ended"));
  }
}

// Qt falls back to X11 (XWayland on a desktop) by itself; that is news only
// to a user who asked for Wayland.
TEST(WindowSystemStart, FallingBackToX11IsSaidOnlyWhenWaylandWasAsked) {
  const VirtualXDisplay x;
  ASSERT_TRUE(x.Started());
  struct Case {
    const char* what;
    const char* platform;  // QT_QPA_PLATFORM, or none
    bool wayland_plugin;
    QString errors;
  };
  const Case cases[] = {
      {"Wayland display unreachable, nothing asked", nullptr, true, ""},
      {"no Wayland plugin, nothing asked", nullptr, false, ""},
      {"Wayland display unreachable, Wayland asked", "wayland;xcb", true,
       "raylith: the window opens on X11 instead of Wayland: " + kUnreachable},
      {"no Wayland plugin, Wayland asked", "wayland;xcb", false,
       "raylith: the window opens on X11 instead of Wayland: " + kNoWaylandPlugin},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session session;
    session.Set("WAYLAND_DISPLAY", kUnservedWayland).Set("DISPLAY", x.Name());
    if (c.platform != nullptr) session.Set("QT_QPA_PLATFORM", c.platform);
    if (!c.wayland_plugin) session.WithoutWaylandPlugin();
    const Finished f = session.Run();
    EXPECT_EQ(f.status, QProcess::NormalExit);
    EXPECT_EQ(f.exit_code, 0) << f.errors.toStdString();
    EXPECT_TRUE(f.output.contains("event loop ended")) << f.output.toStdString();
    EXPECT_EQ(f.errors.trimmed().toStdString(), c.errors.toStdString());
  }
}

// Once the window is up, Qt's messages are Qt's: a fatal error then is
// not a window that could not open.
TEST(WindowSystemStart, AFatalErrorAfterTheStartIsQtsOwn) {
  Session session;
  session.Set("QT_QPA_PLATFORM", "offscreen");
  const Finished f = session.Run("late-fatal");
  EXPECT_EQ(f.status, QProcess::CrashExit);  // Qt aborts on a fatal message
  EXPECT_TRUE(f.errors.contains("raylith test: a fatal error long after the start")) << f.errors.toStdString();
  EXPECT_FALSE(f.errors.contains("raylith: ")) << f.errors.toStdString();
}

// A display lost under the running window is a failure: exit code 1 with
// Qt's word on it, as the manual page says. The Wayland twin of this case
// runs under a compositor in scripts/test-wayland.
TEST(WindowSystemStart, AnXServerThatDiesEndsTheProgramWithExitCodeOne) {
  VirtualXDisplay x;
  ASSERT_TRUE(x.Started());
  Session session;
  session.Set("DISPLAY", x.Name());
  QProcess child;
  child.setProcessEnvironment(session.Environment());
  child.start(RAYLITH_ERROR_CHILD, {"shown"});
  while (!child.readAllStandardOutput().contains("window shown")) {
    ASSERT_TRUE(child.waitForReadyRead(30000)) << child.readAllStandardError().toStdString();
  }
  x.Kill();
  ASSERT_TRUE(child.waitForFinished(30000));
  const QString errors = QString::fromUtf8(child.readAllStandardError());
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << errors.toStdString();
  EXPECT_EQ(child.exitCode(), 1) << errors.toStdString();
  EXPECT_TRUE(errors.contains("The X11 connection broke")) << errors.toStdString();
  EXPECT_FALSE(errors.contains("raylith: ")) << errors.toStdString();
}

}  // namespace
}  // namespace raylith::testing

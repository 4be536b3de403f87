// Outcomes that end the program, each in a child process of its own.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include "child_process.h"
#include "config_home.h"
#include "fixture_text.h"

namespace {

using raylith::testing::Finished;
using raylith::testing::RunProgram;
using raylith::testing::WithoutDisplay;

Finished RunScenario(const QString& scenario, const QString& locale = {}) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  if (!locale.isEmpty()) env.insert("LC_ALL", locale);
  return RunProgram(RAYLITH_ERROR_CHILD, {scenario}, env);
}

TEST(ProgramEnd, AbortEndsAtOnceWithExitCodeZero) {
  const Finished f = RunScenario("abort");
  EXPECT_EQ(f.status, QProcess::NormalExit);
  EXPECT_EQ(f.exit_code, 0);
  EXPECT_TRUE(f.output.contains("dialog open"));
  EXPECT_FALSE(f.output.contains("returned from the failed action"));
  EXPECT_FALSE(f.output.contains("event loop ended"));
}

// A failure, not a success: exit code 1, and the one line that names the
// second error (the child raises "a second error").
TEST(ProgramEnd, SecondErrorDuringAReportEndsAtOnceAsAFailureThatSaysWhy) {
  const Finished f = RunScenario("second-error");
  EXPECT_EQ(f.status, QProcess::NormalExit);
  EXPECT_EQ(f.exit_code, 1);
  EXPECT_EQ(f.output.count("dialog open"), 1);
  EXPECT_FALSE(f.output.contains("returned from the failed action"));
  EXPECT_FALSE(f.output.contains("event loop ended"));
  // Qt may say things of its own there; the program says this one line.
  EXPECT_EQ(f.errors.count("raylith:"), 1) << f.errors.toStdString();
  EXPECT_TRUE(f.errors.contains("raylith: an error while another was being reported: a second error.\n"))
      << f.errors.toStdString();
}

TEST(ProgramEnd, ClosingTheWindowRunsNoHandler) {
  const Finished f = RunScenario("close");
  EXPECT_EQ(f.status, QProcess::NormalExit);
  EXPECT_EQ(f.exit_code, 0);
  EXPECT_FALSE(f.output.contains("dialog open"));
  EXPECT_TRUE(f.output.contains("event loop ended"));
}

TEST(ProgramEnd, StartUpFocusesTheComboBoxAndComputesNothing) {
  const Finished f = RunScenario("start-up");
  EXPECT_EQ(f.exit_code, 0);
  EXPECT_TRUE(f.output.contains("combo box focused, text selected")) << f.output.toStdString();
  EXPECT_TRUE(f.output.contains("nothing computed"));
}

// Qt reads the locale from the environment, so each locale needs a process
// of its own.
TEST(LocaleFollowing, SeparatorsComeFromTheLocaleAtStartUpAndAfterAChange) {
  const struct {
    const char* locale;
    const char* separators;
  } cases[] = {
      {"C", "[.] [,]"},
      {"de_DE.UTF-8", "[,] [.]"},
      {"fr_FR.UTF-8", "[,] [ ]"},  // the narrow no-break space of its grouping becomes a plain space
  };
  for (const auto& c : cases) {
    const Finished f = RunScenario("locale", c.locale);
    EXPECT_EQ(f.exit_code, 0) << c.locale;
    const std::string seen = f.output.toStdString();
    EXPECT_TRUE(f.output.contains(QString("start-up ") + c.separators)) << c.locale << ": " << seen;
    EXPECT_TRUE(f.output.contains(QString("after a change ") + c.separators)) << c.locale << ": " << seen;
  }
}

TEST(ProgramEnd, CommaLocaleStartsWithTextsItCanRead) {
  const Finished f = RunScenario("comma-locale", "de_DE.UTF-8");
  EXPECT_EQ(f.exit_code, 0);
  EXPECT_TRUE(f.output.contains("starting texts 0,5 0,1963 1 1 10")) << f.output.toStdString();
  EXPECT_TRUE(f.output.contains("gain 26952225621,6853")) << f.output.toStdString();
  EXPECT_FALSE(f.output.contains("dialog open"));
}

// Whatever mouse press opened the report, a click on its Abort ends the
// program at once.
TEST(ProgramEnd, AbortClickedInAReportOpenedByAMousePress) {
  for (const char* kind : {"label", "label-right", "button", "edit", "combo"}) {
    SCOPED_TRACE(kind);
    const Finished f = RunScenario(QString("press-abort:") + kind);
    EXPECT_EQ(f.status, QProcess::NormalExit);
    EXPECT_EQ(f.exit_code, 0);
    EXPECT_TRUE(f.output.contains("dialog open")) << f.output.toStdString();
    EXPECT_FALSE(f.output.contains("abort click ignored"));
    EXPECT_FALSE(f.output.contains("returned from the press"));
  }
}

// Start-up with a media file that has problems: one report, once the
// window is on screen, titled Raylith with OK only; then the window works
// with the valid media. The shared sample's second medium gets a second
// problem here, a key that is not one, so that two problems make one report.
TEST(MediaFileAtStartUp, OneReportOfItsProblemsThenTheWindowWorks) {
  const raylith::testing::ConfigHome home(raylith::testing::FixtureText("media_file_with_a_problem.toml") +
                                          "pump_los = 0.1\n");
  const Finished f = RunScenario("media-problems");
  EXPECT_EQ(f.status, QProcess::NormalExit);
  EXPECT_EQ(f.exit_code, 0) << f.errors.toStdString();
  EXPECT_EQ(f.output.count("report \""), 1) << f.output.toStdString();
  EXPECT_TRUE(f.output.contains("report \"Raylith\" (NoticeDialog) buttons &OK, window exposed 1\n"))
      << f.output.toStdString();
  EXPECT_TRUE(f.output.contains("reports 1\n")) << f.output.toStdString();
  EXPECT_TRUE(f.output.contains("items 20, focus on the list, chose \"Yb:YAG\", listing sigma_las=2E-20cm^2\n"))
      << f.output.toStdString();
  EXPECT_TRUE(f.output.contains("event loop ended"));
}

TEST(ProgramEnd, NoDisplaySaysSoInOneLine) {
  const Finished f = RunProgram(RAYLITH_PROGRAM, {}, WithoutDisplay());
  EXPECT_EQ(f.status, QProcess::NormalExit);
  EXPECT_NE(f.exit_code, 0);
  const QString err = f.errors.trimmed();
  EXPECT_TRUE(err.endsWith("raylith: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)"))
      << err.toStdString();
}

// A display that is named but cannot be reached is still "no display", and
// so is X11 chosen by name without one: the user needs a display, not a
// reinstall.
TEST(ProgramEnd, AnUnreachableDisplayIsNoDisplay) {
  struct Case {
    const char* variable;
    const char* value;
    const char* named_in_the_line;
  };
  // No X server listens on display 977 on a test machine.
  for (const Case& c : {Case{"DISPLAY", ":977", ":977"}, Case{"QT_QPA_PLATFORM", "xcb", ""}}) {
    SCOPED_TRACE(std::string(c.variable) + "=" + c.value);
    QProcessEnvironment env = WithoutDisplay();
    env.insert(c.variable, c.value);
    const Finished f = RunProgram(RAYLITH_PROGRAM, {}, env);
    EXPECT_EQ(f.status, QProcess::NormalExit);
    EXPECT_EQ(f.exit_code, 1);
    const QString err = f.errors.trimmed();
    EXPECT_TRUE(err.startsWith("raylith: no display to open the window on (")) << err.toStdString();
    EXPECT_TRUE(err.contains(c.named_in_the_line)) << err.toStdString();
    EXPECT_FALSE(err.contains('\n')) << err.toStdString();
  }
}

TEST(ProgramEnd, AWindowSystemThatCannotStartIsNotCalledNoDisplay) {
  QProcessEnvironment env = WithoutDisplay();
  env.insert("QT_QPA_PLATFORM", "raylith-test-no-such-platform");
  const Finished f = RunProgram(RAYLITH_PROGRAM, {}, env);
  EXPECT_EQ(f.status, QProcess::NormalExit);
  EXPECT_EQ(f.exit_code, 1);
  const QString err = f.errors.trimmed();
  EXPECT_TRUE(err.startsWith("raylith: cannot open the window: ")) << err.toStdString();
  EXPECT_TRUE(err.contains("raylith-test-no-such-platform")) << err.toStdString();
  EXPECT_FALSE(err.contains("no display")) << err.toStdString();
  EXPECT_FALSE(err.contains('\n')) << err.toStdString();
}

// A window system the user names is tried even without a display. The
// offscreen one needs nothing and starts; the others start or fail with
// their own reason, as the machine allows, but are never turned away
// beforehand for a missing DISPLAY.
TEST(ProgramEnd, AChosenWindowSystemIsTriedWithoutADisplay) {
  struct Case {
    const char* platform;
    bool by_option;
    bool must_start;
  };
  for (const Case& c : {Case{"offscreen", false, true}, Case{"offscreen", true, true}, Case{"eglfs", false, false},
                        Case{"linuxfb", false, false}, Case{"wayland", false, false}}) {
    SCOPED_TRACE(std::string(c.platform) + (c.by_option ? " as -platform" : " in QT_QPA_PLATFORM"));
    QProcessEnvironment env = WithoutDisplay();
    QStringList arguments{"close"};
    if (c.by_option) {
      arguments << "-platform" << c.platform;
    } else {
      env.insert("QT_QPA_PLATFORM", c.platform);
    }
    const Finished f = RunProgram(RAYLITH_ERROR_CHILD, arguments, env);
    EXPECT_EQ(f.status, QProcess::NormalExit);
    const QString err = f.errors.trimmed();
    EXPECT_FALSE(err.contains("neither DISPLAY nor WAYLAND_DISPLAY")) << err.toStdString();
    if (c.must_start || f.exit_code == 0) {
      EXPECT_EQ(f.exit_code, 0) << err.toStdString();
      EXPECT_TRUE(f.output.contains("event loop ended")) << f.output.toStdString();
    } else {
      // Graphics drivers may write to stderr themselves before Qt gives up,
      // and Wayland without a compositor is rightly "no display".
      EXPECT_EQ(f.exit_code, 1) << err.toStdString();
      EXPECT_TRUE(err.section('\n', -1).startsWith("raylith: ")) << err.toStdString();
    }
  }
}

}  // namespace

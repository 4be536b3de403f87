// Outcomes that end the program, each in a child process of its own.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

namespace {

struct Finished {
  int exit_code = -1;
  QProcess::ExitStatus status = QProcess::CrashExit;
  QString output;
  QString errors;
};

Finished RunProgram(const QString& program, const QStringList& arguments, const QProcessEnvironment& env) {
  QProcess child;
  child.setProcessEnvironment(env);
  child.start(program, arguments);
  EXPECT_TRUE(child.waitForFinished(60000)) << program.toStdString() << " " << arguments.join(' ').toStdString();
  return {child.exitCode(), child.exitStatus(), QString::fromUtf8(child.readAllStandardOutput()),
          QString::fromUtf8(child.readAllStandardError())};
}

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

TEST(ProgramEnd, SecondErrorDuringAReportEndsAtOnceWithoutADialog) {
  const Finished f = RunScenario("second-error");
  EXPECT_EQ(f.status, QProcess::NormalExit);
  EXPECT_EQ(f.exit_code, 0);
  EXPECT_EQ(f.output.count("dialog open"), 1);
  EXPECT_FALSE(f.output.contains("returned from the failed action"));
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

TEST(ProgramEnd, NoDisplaySaysSoInOneLine) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) env.remove(name);
  const Finished f = RunProgram(RAYLITH_PROGRAM, {}, env);
  EXPECT_EQ(f.status, QProcess::NormalExit);
  EXPECT_NE(f.exit_code, 0);
  const QString err = f.errors.trimmed();
  EXPECT_TRUE(err.endsWith("raylith: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)"))
      << err.toStdString();
}

}  // namespace

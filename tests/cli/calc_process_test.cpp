// raylith-calc as a program: the user's locale from the environment, its
// exit codes and streams, and that it runs without any display library.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include <sys/stat.h>

#include "config_home.h"
#include "fixture_text.h"

namespace {

struct Finished {
  int exit_code = -1;
  QString out;
  QString err;
};

// The program reads an empty configuration of the tests' own, unless a test
// gives it another: never the developer's media file.
class EmptyConfiguration : public ::testing::Environment {
 public:
  void SetUp() override { home_ = std::make_unique<raylith::testing::ConfigHome>(); }
  void TearDown() override { home_.reset(); }

 private:
  std::unique_ptr<raylith::testing::ConfigHome> home_;
};

[[maybe_unused]] const ::testing::Environment* const kEmptyConfiguration =
    ::testing::AddGlobalTestEnvironment(new EmptyConfiguration);

Finished RunCalcProgram(const QStringList& arguments, const QString& locale = "C", const QString& output_file = {},
                        const std::function<void(QProcessEnvironment&)>& adjust = {}) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG", "LANGUAGE", "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    env.remove(name);
  env.insert("LC_ALL", locale);
  if (adjust) adjust(env);
  QProcess child;
  child.setProcessEnvironment(env);
  if (!output_file.isEmpty()) child.setStandardOutputFile(output_file);
  child.start(RAYLITH_CALC, arguments);
  EXPECT_TRUE(child.waitForFinished(60000)) << arguments.join(' ').toStdString();
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
  return {child.exitCode(), QString::fromUtf8(child.readAllStandardOutput()),
          QString::fromUtf8(child.readAllStandardError())};
}

// Qt reads the separators from the environment itself, so a locale the C
// library has not generated (de_DE here, on a machine with C.UTF-8 only)
// gives its comma all the same, and the window would show the same.
TEST(CalcProgram, TextFollowsTheLocaleCsvAndJsonDoNot) {
  const Finished text = RunCalcProgram({"rod", "1", "--diameter", "0,5"}, "de_DE.UTF-8");
  EXPECT_EQ(text.exit_code, 0) << text.err.toStdString();
  EXPECT_TRUE(text.out.contains("0,1963495375")) << text.out.toStdString();
  EXPECT_TRUE(text.out.contains("26789405349,2712"));
  EXPECT_TRUE(text.out.contains("1,6 J"));

  const Finished csv = RunCalcProgram({"rod", "1", "--diameter", "0.5", "--format", "csv"}, "de_DE.UTF-8");
  EXPECT_EQ(csv.exit_code, 0) << csv.err.toStdString();
  EXPECT_TRUE(csv.out.contains(",0.1963495375,1,full gain,26789405349.2712,1.6,6.6E3,,\r\n")) << csv.out.toStdString();
  // The options read the locale's separator whatever the output writes.
  const Finished comma_csv = RunCalcProgram({"rod", "1", "--diameter", "0,5", "--format", "csv"}, "de_DE.UTF-8");
  EXPECT_EQ(comma_csv.out, csv.out);

  const Finished c = RunCalcProgram({"rod", "1", "--diameter", "0.5"}, "C");
  EXPECT_TRUE(c.out.contains("0.1963495375")) << c.out.toStdString();
}

TEST(CalcProgram, UsageErrorIsOneLineOnStandardErrorOnly) {
  const Finished f = RunCalcProgram({"rod", "760 torr", "--diameter", "1"});
  EXPECT_EQ(f.exit_code, 2);
  EXPECT_EQ(f.out, "");
  EXPECT_EQ(f.err,
            "raylith-calc: \"760 torr\" matches more than one medium: 10 \"CO2 @ 760 torr\", 12 \"N2 @ 760 torr\"\n");
}

TEST(CalcProgram, FailingRowGivesExitCodeOneAndTheRunGoesOn) {
  const Finished f = RunCalcProgram({"rod", "1", "--area", "0:1:2", "--format", "json"});
  EXPECT_EQ(f.exit_code, 1);
  EXPECT_EQ(f.err, "");
  const QStringList lines = f.out.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines[0].endsWith("\"error\":\"Floating point division by zero.\"}")) << lines[0].toStdString();
  EXPECT_TRUE(lines[1].contains("\"diameter\":1.12837917671955,")) << lines[1].toStdString();
  EXPECT_TRUE(lines[1].endsWith("\"error\":null}"));
}

// amplify's three endings as a process sees them: its rows, a failing rod
// row, a pulse it refuses.
TEST(CalcProgram, AmplifyExitCodes) {
  const struct {
    QStringList arguments;
    int exit_code;
    QString in_output;
    QString error;
  } cases[] = {
      {{"amplify", "1", "--diameter", "0.6", "--stored-energy", "2", "--input-energy", "0.1", "--format", "csv"},
       0,
       ",2.08745679187358,20.8745679187358,1.98745679187358,0.993728395936791,",
       ""},
      {{"amplify", "1", "--area", "0:1:2", "--input-energy", "0.1", "--format", "csv"},
       1,
       ",Floating point division by zero.\r\n1,YAG:Nd (Good Quality),1.12837917671955,1,",
       ""},
      {{"amplify", "1", "--diameter", "0.6"},
       2,
       "",
       "raylith-calc: amplify needs --input-energy: the energy of the pulse in J\n"},
      {{"amplify", "all", "--input-energy", "1", "--passes", "0:2:3"},
       2,
       "",
       "raylith-calc: --passes: \"0\" is not a whole number from 1 to 1000\n"},
      {{"amplify", "all", "--input-energy", "1", "--transmission", "0.5:0:2"},
       2,
       "",
       "raylith-calc: --transmission: \"0\" is not in (0, 1]\n"},
      // Values that extended precision reads and a binary64 cannot hold: once
      // an abort (exit 134) that lost every row.
      {{"amplify", "1", "--diameter", "0.6", "--stored-energy", "1.5", "--input-energy", "1e400"},
       2,
       "",
       "raylith-calc: --input-energy: \"1e400\" is too large for a binary64 number\n"},
      {{"amplify", "1", "--diameter", "0.6", "--stored-energy", "1.5", "--input-energy", "1", "--transmission",
        "1e400"},
       2,
       "",
       "raylith-calc: --transmission: \"1e400\" is too large for a binary64 number\n"},
      {{"amplify", "all", "--diameter", "0.6", "--stored-energy", "1.5", "--input-energy", "1", "--passes", "1e400"},
       2,
       "",
       "raylith-calc: --passes: \"1e400\" is not a whole number (digits only)\n"},
  };
  for (const auto& c : cases) {
    const Finished f = RunCalcProgram(c.arguments);
    const std::string command = c.arguments.join(' ').toStdString();
    EXPECT_EQ(f.exit_code, c.exit_code) << command;
    EXPECT_EQ(f.err, c.error) << command;
    if (c.exit_code == 2)
      EXPECT_EQ(f.out, "") << command;
    else
      EXPECT_TRUE(f.out.contains(c.in_output)) << command << "\n" << f.out.toStdString();
  }
}

// qswitch as a process sees it: its row, a row whose rod fails, and the
// resonator values it refuses before writing anything.
TEST(CalcProgram, QSwitchExitCodes) {
  const struct {
    QStringList arguments;
    int exit_code;
    QString in_output;
    QString error;
  } cases[] = {
      {{"qswitch", "1", "--area", "0.3", "--ln-gain", "0.7133498878774648", "--loss", "0.02", "--reflectivity", "0.5",
        "--cavity-length", "30", "--format", "csv"},
       0,
       ",0.02,0.5,30,2,0.79681213002002,",
       ""},
      {{"qswitch", "1", "--area", "0:1:2", "--loss", "0.02", "--cavity-length", "30", "--format", "csv"},
       1,
       ",Floating point division by zero.\r\n1,YAG:Nd (Good Quality),1.12837917671955,1,",
       ""},
      {{"qswitch", "1", "--diameter", "0.6", "--loss", "1", "--cavity-length", "30"},
       2,
       "",
       "raylith-calc: --loss: \"1\" is not in (0, 1)\n"},
      {{"qswitch", "1", "--diameter", "0.6", "--loss", "0.02", "--reflectivity", "Optimun", "--cavity-length", "30"},
       2,
       "",
       "raylith-calc: --reflectivity: \"Optimun\" is neither a number nor \"optimum\"\n"},
      {{"qswitch", "1", "--diameter", "0.6", "--loss", "0.02", "--cavity-length", "-1"},
       2,
       "",
       "raylith-calc: --cavity-length: \"-1\" is not above 0\n"},
  };
  for (const auto& c : cases) {
    const Finished f = RunCalcProgram(c.arguments);
    const std::string command = c.arguments.join(' ').toStdString();
    EXPECT_EQ(f.exit_code, c.exit_code) << command;
    EXPECT_EQ(f.err, c.error) << command;
    if (c.exit_code == 2)
      EXPECT_EQ(f.out, "") << command;
    else
      EXPECT_TRUE(f.out.contains(c.in_output)) << command << "\n" << f.out.toStdString();
  }
}

// A full disk is a failure, told once with the system's reason; a long sweep
// stops there instead of computing rows that nobody gets.
TEST(CalcProgram, OutputThatCannotBeWrittenIsAFailureWithItsReason) {
  const QStringList commands[] = {
      {"rod", "1", "--diameter", "0.1:1:10000000", "--format", "csv"},
      {"amplify", "1", "--input-energy", "0.1:1:10000000", "--each-pass", "--format", "csv"},
      {"rod", "1"},
      {"media", "--format", "json"},
      {"--help"},
  };
  for (const QStringList& arguments : commands) {
    const Finished f = RunCalcProgram(arguments, "C", "/dev/full");
    EXPECT_EQ(f.exit_code, 3) << arguments.join(' ').toStdString();
    EXPECT_EQ(f.err, "raylith-calc: cannot write the output: No space left on device\n");
  }
}

// A reader that has all it wants (head) closes the pipe: no message, whether
// the pipe's signal ends the program or, ignored, the write fails.
TEST(CalcProgram, AReaderThatClosesThePipeEndsTheRunQuietly) {
  for (const char* signal_handling : {"", "trap '' PIPE; "}) {
    QProcess shell;
    shell.start("bash", {"-c",
                         QString(signal_handling) +
                             "\"$0\" rod 1 --diameter 0.1:1:10000000 --format csv | head -c 100 >/dev/null; "
                             "echo \"${PIPESTATUS[0]}\"",
                         RAYLITH_CALC});
    ASSERT_TRUE(shell.waitForFinished(60000));
    const QString code = QString::fromUtf8(shell.readAllStandardOutput()).trimmed();
    EXPECT_EQ(QString::fromUtf8(shell.readAllStandardError()), "") << signal_handling;
    // 141 is the shell's code for a process ended by SIGPIPE.
    EXPECT_EQ(code, *signal_handling == '\0' ? "141" : "3") << signal_handling;
  }
}

// The user's media file in the configuration folder: its problems are
// warnings and the run goes on; the same file named on the command line
// stops the run before any output.
TEST(CalcProgram, TheMediaFileOfTheConfigurationFolder) {
  const std::string contents = raylith::testing::FixtureText("media_file_with_a_problem.toml");
  const raylith::testing::ConfigHome home(contents);
  const QString problem = home.MediaFilePath() + ":13: level_count: must be the integer 3 or 4 (got 2)";

  const Finished f = RunCalcProgram({"media", "--format", "csv"});
  EXPECT_EQ(f.exit_code, 0);
  EXPECT_EQ(f.err, "raylith-calc: warning: " + problem + "\n");
  const QStringList lines = f.out.split("\r\n", Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 22);
  EXPECT_EQ(lines[20], "20,Yb:YAG,2E-20,1.03E-6,0.00095,9.4E-7,0.2,4,,0,default,2.25E19,default");
  EXPECT_EQ(lines[21], "21,Er:glass,,,,,,,left out: the media file has problems with it,,,,");

  const Finished named = RunCalcProgram({"--media-file", home.MediaFilePath(), "media"});
  EXPECT_EQ(named.exit_code, 2);
  EXPECT_EQ(named.out, "");
  EXPECT_EQ(named.err, "raylith-calc: " + problem + "\n");

  // Without XDG_CONFIG_HOME the folder is ~/.config.
  const QTemporaryDir user_home;
  QDir(user_home.path()).mkpath(".config/raylith");
  QFile::copy(home.MediaFilePath(), user_home.path() + "/.config/raylith/media.toml");
  const Finished by_home = RunCalcProgram({"report", "20"}, "C", {}, [&](QProcessEnvironment& env) {
    env.remove("XDG_CONFIG_HOME");
    env.insert("HOME", user_home.path());
  });
  EXPECT_EQ(by_home.exit_code, 0);
  EXPECT_TRUE(by_home.out.startsWith("20  Yb:YAG\n")) << by_home.out.toStdString();
  EXPECT_TRUE(by_home.err.endsWith("/.config/raylith/media.toml:13: level_count: must be the integer 3 or 4 (got 2)\n"))
      << by_home.err.toStdString();
}

// A medium of the configuration folder whose report would overflow (its
// lifetime in microseconds) is a problem of the file, never a failed run:
// the warning names it, every other medium's report is written and the run
// succeeds.
TEST(CalcProgram, AMediumWhoseReportWouldOverflowIsLeftOutAndTheRunGoesOn) {
  const raylith::testing::ConfigHome home(
      "[[medium]]\n"
      "name = \"Long-lived\"\n"
      "sigma_las = 8.8e-19\n"
      "lambda_las = 1.064e-6\n"
      "tau_las = 1e303\n"
      "lambda_pump = 8.08e-7\n");
  const Finished f = RunCalcProgram({"report", "all", "--format", "csv"});
  EXPECT_EQ(f.exit_code, 0);
  EXPECT_TRUE(f.err.startsWith("raylith-calc: warning: ")) << f.err.toStdString();
  EXPECT_TRUE(f.err.contains(":5: tau_las: ")) << f.err.toStdString();
  const QStringList lines = f.out.split("\r\n", Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 20);
  EXPECT_TRUE(lines[19].startsWith("19,GSGG:Cr:Nd @1.06 um,1.5E-19,")) << lines[19].toStdString();
}

// A media file that is not a regular file is a warning at once: a named
// pipe with no writer must not keep the run waiting.
TEST(CalcProgram, AMediaFileThatIsNoFileIsAWarningAtOnce) {
  const struct {
    const char* kind;
    std::function<bool(const QString&)> make;
    QString problem;
  } cases[] = {
      {"named pipe", [](const QString& path) { return mkfifo(QFile::encodeName(path).constData(), 0600) == 0; },
       "is a named pipe, not a file"},
      {"folder", [](const QString& path) { return QDir().mkpath(path); }, "is a folder, not a file"},
  };
  const Finished expected = RunCalcProgram({"rod", "1", "--format", "csv"});
  for (const auto& c : cases) {
    const raylith::testing::ConfigHome home;
    ASSERT_TRUE(QDir(home.Path()).mkpath("raylith"));
    ASSERT_TRUE(c.make(home.MediaFilePath())) << c.kind;
    QProcess child;
    QElapsedTimer timer;
    timer.start();
    child.start(RAYLITH_CALC, {"rod", "1", "--format", "csv"});
    if (!child.waitForFinished(10000)) {
      ADD_FAILURE() << c.kind << ": still running after 10 s";
      child.kill();
      child.waitForFinished();
      continue;
    }
    EXPECT_LT(timer.elapsed(), 2000) << c.kind;
    EXPECT_EQ(child.exitCode(), 0) << c.kind;
    EXPECT_EQ(QString::fromUtf8(child.readAllStandardOutput()), expected.out) << c.kind;
    EXPECT_EQ(QString::fromUtf8(child.readAllStandardError()),
              "raylith-calc: warning: " + home.MediaFilePath() + ": " + c.problem + "\n");
  }
}

TEST(CalcProgram, VersionNamesTheProjectVersion) {
  const Finished f = RunCalcProgram({"--version"});
  EXPECT_EQ(f.exit_code, 0);
  EXPECT_EQ(f.out, QString("raylith-calc %1\n").arg(RAYLITH_PROJECT_VERSION));
}

// No display: neither Qt GUI nor Widgets, nor anything else that would need
// one, is among the libraries the program asks for.
TEST(CalcProgram, LinksQtCoreOnly) {
  QProcess readelf;
  readelf.start("readelf", {"--dynamic", "--wide", RAYLITH_CALC});
  ASSERT_TRUE(readelf.waitForFinished(60000));
  ASSERT_EQ(readelf.exitCode(), 0);
  const QString dynamic = QString::fromUtf8(readelf.readAllStandardOutput());
  QStringList needed;
  for (const QString& line : dynamic.split('\n'))
    if (line.contains("(NEEDED)")) needed << line.section('[', 1).section(']', 0, 0);
  EXPECT_TRUE(needed.contains("libQt6Core.so.6")) << needed.join(' ').toStdString();
  for (const QString& library : needed)
    EXPECT_FALSE(library.startsWith("libQt6") && library != "libQt6Core.so.6") << library.toStdString();
  for (const QString& library : needed)
    EXPECT_FALSE(library.startsWith("libGL") || library.startsWith("libX") || library.startsWith("libxcb"))
        << library.toStdString();
}

}  // namespace

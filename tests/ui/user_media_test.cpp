// The user's own media in the window: read from the configuration folder at
// start-up, listed after the built-in ones, chosen like them; the problems
// of the file in one report once the window is on screen, answered through
// the platform layer.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config_home.h"
#include "medium_list_texts.h"
#include "medium_report_lines.h"
#include "raylith/app/application.h"
#include "raylith/app/user_media.h"
#include "raylith/physics/medium_list.h"
#include "window_fixture.h"

namespace raylith::testing {
namespace {

using Log = std::vector<std::string>;

app::TApplication& Application() { return *static_cast<app::TApplication*>(QCoreApplication::instance()); }

QStringList LinesOf(int entry) {
  QStringList lines;
  for (const char* line : kMediumReportLines[entry]) lines << line;
  return lines;
}

// The window as start-up makes it: the list completed from the file in the
// configuration folder before the window is created.
class WindowWithMediaFile : public WindowTest {
 protected:
  explicit WindowWithMediaFile(std::optional<std::string> file) : file_(std::move(file)) {}
  void SetUp() override {
    home_ = std::make_unique<ConfigHome>(file_);
    app::UserMediaList user_media = app::ReadUserMedia();
    media_ = std::move(user_media.media);
    problems_ = std::move(user_media.problems);
    WindowTest::SetUp();
  }
  void TearDown() override {
    WindowTest::TearDown();
    home_.reset();
  }
  // Selects the item as the system would (no event), then steps onto the
  // next one with the Down key, as a user does.
  void StepOnto(int index) {
    W().ComboBox1->setFocus(Qt::OtherFocusReason);
    W().ComboBox1->setCurrentIndex(index - 1);
    TakeLog();
    Key(Qt::Key_Down);
    ASSERT_EQ(TakeLog(), Log{"ComboBox1.Change"});
    ASSERT_EQ(W().ComboBox1->ItemIndex(), index);
  }

  std::optional<std::string> file_;
  std::unique_ptr<ConfigHome> home_;
  std::vector<std::string> problems_;
};

// ---- A file without problems

constexpr const char* kGoodFile = R"toml(
[[medium]]
name = "Ti:sapphire"
sigma_las = 3e-19
lambda_las = 8e-7
tau_las = 3.2e-6
lambda_pump = 5.32e-7
source = "Illustrative values"

# The first built-in entry and ruby under names of their own.
[[medium]]
name = "My YAG"
sigma_las = 8.8e-19
lambda_las = 1.064e-6
tau_las = 2.5e-4
lambda_pump = 8.08e-7

[[medium]]
name = "My ruby"
sigma_las = 2.5e-20
lambda_las = 6.94e-7
tau_las = 3e-3
lambda_pump = 5.5e-7
level_count = 3
)toml";

class UserMedia : public WindowWithMediaFile {
 protected:
  UserMedia() : WindowWithMediaFile(kGoodFile) {}
};

TEST_F(UserMedia, FollowTheBuiltInMediaInFileOrderWithTheirSourceAsToolTip) {
  EXPECT_TRUE(problems_.empty());
  ASSERT_EQ(W().ComboBox1->count(), 22);
  for (int i = 0; i < 19; ++i) {
    EXPECT_EQ(W().ComboBox1->itemText(i), kMediumListTexts[i]) << i;
    EXPECT_FALSE(W().ComboBox1->itemData(i, Qt::ToolTipRole).isValid()) << i;
  }
  EXPECT_EQ(W().ComboBox1->itemText(19), "Ti:sapphire");
  EXPECT_EQ(W().ComboBox1->itemText(20), "My YAG");
  EXPECT_EQ(W().ComboBox1->itemText(21), "My ruby");
  EXPECT_EQ(W().ComboBox1->itemData(19, Qt::ToolTipRole).toString(), "Illustrative values");
  EXPECT_FALSE(W().ComboBox1->itemData(20, Qt::ToolTipRole).isValid());
  // The window starts as it always has: the first entry chosen.
  EXPECT_EQ(W().ComboBox1->currentText(), "YAG:Nd (Good Quality)");
}

// A copy of the first entry under another name gives the first entry's
// texts digit for digit, and a copy of ruby ruby's, rod-length row and all.
TEST_F(UserMedia, CopiesOfBuiltInMediaShowTheirTextsDigitForDigit) {
  StepOnto(20);
  EXPECT_EQ(ListLines(), LinesOf(0));
  EXPECT_FALSE(W().length_Edit->isVisible());
  ClickOn(W().Button1);
  EXPECT_EQ(W().full_Gain_Edit->text(), "26952225621.6853");
  EXPECT_EQ(W().ape_Label->text(), "1.6 J");
  EXPECT_EQ(W().app_Label->text(), "6.6E3 W");

  StepOnto(21);
  EXPECT_EQ(ListLines(), LinesOf(4));
  EXPECT_TRUE(W().length_Edit->isVisible());
  EXPECT_TRUE(W().length_Lbl1->isVisible());
  EXPECT_TRUE(W().Length_Lbl2->isVisible());
  ClickOn(W().Button1);
  EXPECT_EQ(W().full_Gain_Edit->text(), "1.56055403744436");
  EXPECT_EQ(W().ape_Label->text(), "9.5 J");
  EXPECT_EQ(W().app_Label->text(), "3.2E3 W");
}

TEST_F(UserMedia, AMediumOfItsOwnGivesTheValuesWorkedOutByHand) {
  StepOnto(19);
  // hv = 1.986e-25 J m / 8e-7 m = 2.4825e-19 J = 1.5515625 eV at 1.6e-19 J/eV;
  // Es = hv / 3e-19 cm^2 = 0.8275 J/cm^2; Is = Es / 3.2e-6 s = 258593.75 W/cm^2.
  EXPECT_EQ(ListLines(),
            (QStringList{"sigma_las=3E-19cm^2", "lambda_las=800nm", "tau_las=3.2E-6sec", "tau_las=3.2mcs",
                         "hv_las=2.4825E-19J", "hv_las=1.5515625eV", "Es=0.8275J/cm^2", "Is=258593.75W/cm^2"}));
  EXPECT_FALSE(W().length_Edit->isVisible());
  ClickOn(W().Button1);
  // ln G = 1 J / (0.8275 J/cm^2 x 0.1963 cm^2) = 6.15618550433780221;
  // G = e^6.15618550433780221 = 471.62562540031532.
  EXPECT_EQ(W().full_Gain_Edit->text(), "471.625625400315");
  // 1 J x 800 nm / 532 nm / (1 - 0.2) = 1.8797 J; / 3.2e-6 s = 5.874e5 W.
  EXPECT_EQ(W().ape_Label->text(), "1.9 J");
  EXPECT_EQ(W().app_Label->text(), "5.9E5 W");
}

// ---- A quasi-three-level medium

// An illustrative Yb:YAG with its absorption cross-section and ion density,
// then the same constants without them (a three-level medium like ruby).
constexpr const char* kQuasiThreeLevelFile = R"toml([[medium]]
name = "Yb:YAG"
sigma_las = 2.0e-20
lambda_las = 1.03e-6
tau_las = 9.5e-4
lambda_pump = 9.4e-7
level_count = 3
sigma_abs = 1.1e-21
ion_density = 1.38e20

[[medium]]
name = "Yb:YAG as ruby"
sigma_las = 2.0e-20
lambda_las = 1.03e-6
tau_las = 9.5e-4
lambda_pump = 9.4e-7
level_count = 3
)toml";

class QuasiThreeLevelMedium : public WindowWithMediaFile {
 protected:
  QuasiThreeLevelMedium() : WindowWithMediaFile(kQuasiThreeLevelFile) {}
};

// The list shows the same eight lines with sigma_abs as without it (Es
// stays hv / sigma_las: 1.986e-25 J m / 1.03e-6 m / 2e-20 cm^2 =
// 9.6407766990291 J/cm^2 by hand); the rod length row shows; the pump
// bleaches only the transparency share 1.1 / 21.1 of its own 1.38e20 ions
// a cm^3. With 1 J in the area 0.1963 and a rod of 10 cm, worked out in
// 64-bit steps with Python's mpmath: 4.7734621536911712 J over 0.95 ms, and
// as ruby (half of 2.25e19 ions a cm^3) 6.6922934117434423 J.
TEST_F(QuasiThreeLevelMedium, ShowsTheSameListAndBleachesItsTransparencyShare) {
  EXPECT_TRUE(problems_.empty());
  StepOnto(19);
  const QStringList lines = ListLines();
  ASSERT_EQ(lines.size(), 8);
  EXPECT_EQ(lines[6], "Es=9.64077669902913J/cm^2");
  EXPECT_TRUE(W().length_Edit->isVisible());
  ClickOn(W().Button1);
  // ln G = 1 J / (9.6407766990291268 J/cm^2 x 0.1963 cm^2) = 0.52840592245566131.
  EXPECT_EQ(W().full_Gain_Edit->text(), "1.6962262361937");
  EXPECT_EQ(W().ape_Label->text(), "4.8 J");
  EXPECT_EQ(W().app_Label->text(), "5E3 W");

  StepOnto(20);
  EXPECT_EQ(ListLines(), lines);
  ClickOn(W().Button1);
  EXPECT_EQ(W().full_Gain_Edit->text(), "1.6962262361937");
  EXPECT_EQ(W().ape_Label->text(), "6.7 J");
  EXPECT_EQ(W().app_Label->text(), "7E3 W");
}

// ---- A file with problems

constexpr const char* kFileWithProblems = R"toml([[medium]]
name = "Yb:YAG"
sigma_las = 2e-20
lambda_las = 1.03e-6
tau_las = 9.5e-4
lambda_pump = 9.4e-7
[[medium]]
name = "Er:glass"
sigma_lass = 8e-21
lambda_las = 1.535e-6
tau_las = 8e-3
lambda_pump = 9.8e-7
[[medium]]
name = "ruby (al2o3:cr)"
sigma_las = 2.5e-20
lambda_las = 6.94e-7
tau_las = 3e-3
lambda_pump = 5.5e-7
[[medium]]
name = "Nd:YVO4"
sigma_las = 1.1e-18
lambda_las = 1.064e-6
tau_las = 1e-4
lambda_pump = 8.08e-7
level_count = 5
[[medium]]
name = "Cr:forsterite"
sigma_las = 1.44e-19
lambda_las = 1.24e-6
tau_las = 2.7e-6
lambda_pump = 1.064e-6
)toml";

class MediaFileProblems : public WindowWithMediaFile {
 protected:
  MediaFileProblems() : WindowWithMediaFile(kFileWithProblems) {}
};

// Every problem on a line of its own, in file order, with the file's name,
// between the sentence that opens the report and the one that closes it,
// and a blank line between two of them.
void ExpectReportLists(const QString& text, const QString& file) {
  EXPECT_EQ(text.split('\n'),
            (QStringList{
                "Your media file has 4 problems:",
                "",
                file + ":7: sigma_las: missing; every medium must have it",
                "",
                file + ":9: sigma_lass: not a key of a medium (a medium has name, sigma_las, lambda_las, tau_las, "
                       "lambda_pump, pump_loss, level_count, sigma_abs, ion_density and source)",
                "",
                file + ":14: name: repeats the built-in medium \"Ruby (Al2O3:Cr)\" (case is ignored)",
                "",
                file + ":25: level_count: must be the integer 3 or 4 (got 5)",
                "",
                "The list holds the built-in media and those of your file without a problem.",
            }));
}

TEST_F(MediaFileProblems, TheValidMediaAreListedAndTheOthersLeftOut) {
  EXPECT_EQ(problems_.size(), 4u);
  ASSERT_EQ(W().ComboBox1->count(), 21);
  EXPECT_EQ(W().ComboBox1->itemText(19), "Yb:YAG");
  EXPECT_EQ(W().ComboBox1->itemText(20), "Cr:forsterite");
}

// One report once the window is on screen, titled Raylith, OK only; the
// answer, a click or Return through the platform layer, starts nothing in
// the window, which then works with the valid media.
TEST_F(MediaFileProblems, OneReportAfterTheWindowAppearsThenTheWindowWorks) {
  for (const DialogAnswer answer : {DialogAnswer::kOk, DialogAnswer::kEnter}) {
    SCOPED_TRACE(answer == DialogAnswer::kOk ? "OK clicked" : "Return");
    W().ComboBox1->setCurrentIndex(0);
    W().ComboBox1->setFocus(Qt::OtherFocusReason);
    TakeLog();
    DialogAnswerer answerer(answer);
    app::ReportMediaProblemsOnceShown(Application(), W(), problems_);
    // It opens from the event loop, not inside start-up.
    EXPECT_TRUE(answerer.Seen().empty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !answerer.Seen().empty() && !QApplication::activeModalWidget(); }));
    QTest::qWait(100);
    ASSERT_EQ(answerer.Seen().size(), 1u);
    const DialogSeen& d = answerer.Seen()[0];
    EXPECT_EQ(d.kind, "Notice");
    EXPECT_EQ(d.title, "Raylith");
    EXPECT_EQ(d.buttons, QStringList{"&OK"});
    EXPECT_EQ(d.default_button, "&OK");
    EXPECT_TRUE(d.has_warning_icon);
    EXPECT_EQ(d.modality, Qt::ApplicationModal);
    EXPECT_EQ(d.transient_parent, WindowOf(&W()));
    EXPECT_FALSE(d.hints.testFlag(Qt::WindowMinimizeButtonHint));
    ExpectReportLists(d.text, home_->MediaFilePath());

    EXPECT_EQ(TakeLog(), Log{});
    EXPECT_TRUE(QApplication::activeWindow() == &W());
    EXPECT_EQ(Focused(), W().ComboBox1);
    StepOnto(20);
    EXPECT_EQ(W().ComboBox1->currentText(), "Cr:forsterite");
    EXPECT_EQ(ListLines().value(0), "sigma_las=1.44E-19cm^2");
  }
}

TEST_F(MediaFileProblems, TheReportWaitsForItsWindowToAppear) {
  ui::TForm1 hidden(media_, number_format_);
  DialogAnswerer answerer;
  app::ReportMediaProblemsOnceShown(Application(), hidden, problems_);
  QTest::qWait(200);
  EXPECT_TRUE(answerer.Seen().empty());
  hidden.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !answerer.Seen().empty(); }));
  EXPECT_EQ(answerer.Seen()[0].transient_parent, WindowOf(&hidden));
  hidden.hide();
  hidden.show();
  QTest::qWait(200);
  EXPECT_EQ(answerer.Seen().size(), 1u);
}

// ---- A typed name, folded as the media file folds names

constexpr const char* kAccentedFile = R"toml(
[[medium]]
name = "Éclair"
sigma_las = 3e-19
lambda_las = 8e-7
tau_las = 3.2e-6
lambda_pump = 5.32e-7
)toml";

class TypedUserMedium : public WindowWithMediaFile {
 protected:
  TypedUserMedium() : WindowWithMediaFile(kAccentedFile) {}

  // Each character as a key whose text it is, as a keyboard layout with
  // that letter (or an input method) sends it.
  void TypeIntoTheMediumBox(const QString& text) {
    W().ComboBox1->setFocus(Qt::OtherFocusReason);
    W().ComboBox1->lineEdit()->selectAll();
    QWindow* window = WindowOf(W().ComboBox1);
    for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, window, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
};

// The file refuses "éclair" beside "Éclair" as the same name: typed, it is
// that medium; so is a built-in name typed in fullwidth letters. A name the
// file would tell apart still names nothing.
TEST_F(TypedUserMedium, ANameTheFileTakesForTheSameSelectsTheMedium) {
  ASSERT_EQ(W().ComboBox1->count(), 20);
  const struct {
    QString typed;
    int item;  // -1: no medium
  } cases[] = {
      {"éclair", 19},
      {"ÉCLAIR", 19},
      {"  \uFF25\u0301clair ", 19},                // fullwidth E and a combining acute accent
      {"\uFF32\uFF55\uFF42\uFF59 (Al2O3:Cr)", 4},  // fullwidth "Ruby"
      {"eclair", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    TypeIntoTheMediumBox(c.typed);
    EXPECT_EQ(W().ComboBox1->ItemIndex(), c.item);
    if (c.item >= 0) {
      EXPECT_EQ(ListLines().size(), 8);
    }
    TakeLog();
  }
}

// ---- No file

using NoMediaFile = WindowTest;

TEST_F(NoMediaFile, TheListAndTheWindowAreAsBuiltIn) {
  const ConfigHome empty;
  const app::UserMediaList user_media = app::ReadUserMedia();
  EXPECT_TRUE(user_media.problems.empty());
  EXPECT_EQ(user_media.media.Entries().data(), MediumCatalogue.data());
  ui::TForm1 window(user_media.media, kDecimalPointFormat);
  ASSERT_EQ(window.ComboBox1->count(), 19);
  for (int i = 0; i < 19; ++i) {
    EXPECT_EQ(window.ComboBox1->itemText(i), kMediumListTexts[i]) << i;
    EXPECT_FALSE(window.ComboBox1->itemData(i, Qt::ToolTipRole).isValid()) << i;
  }
  DialogAnswerer answerer;
  app::ReportMediaProblemsOnceShown(Application(), W(), {});
  QTest::qWait(100);
  EXPECT_TRUE(answerer.Seen().empty());
}

// A named pipe in the configuration folder: start-up reads no further than
// its type, and the window opens with the built-in media and one problem.
TEST_F(NoMediaFile, ANamedPipeIsAProblemAtOnce) {
  const ConfigHome home;
  ASSERT_TRUE(QDir(home.Path()).mkpath("raylith"));
  const QByteArray path = QFile::encodeName(home.MediaFilePath());
  ASSERT_EQ(mkfifo(path.constData(), 0600), 0);
  QElapsedTimer timer;
  timer.start();
  std::future<app::UserMediaList> read = std::async(std::launch::async, app::ReadUserMedia);
  if (read.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
    ADD_FAILURE() << "still reading after 5 s";
    // A writer that comes and goes lets a blocked reader finish.
    if (const int writer = open(path.constData(), O_WRONLY | O_NONBLOCK); writer >= 0) close(writer);
  }
  const app::UserMediaList user_media = read.get();
  EXPECT_LT(timer.elapsed(), 500);
  EXPECT_EQ(user_media.problems, std::vector<std::string>{path.toStdString() + ": is a named pipe, not a file"});
  EXPECT_EQ(user_media.media.size(), MediumCatalogue.size());
}

}  // namespace
}  // namespace raylith::testing

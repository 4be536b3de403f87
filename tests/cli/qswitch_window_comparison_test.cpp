// The Q-switched laser's window against raylith-calc qswitch, in the entry
// orders a user of the window has: the stored energy first and the
// diameter last, the area last. The window is the real one (offscreen,
// input through the platform layer); the program runs as a process.
#include <QLineEdit>
#include <QProcess>
#include <QProcessEnvironment>

#include <map>

#include "../ui/window_fixture.h"
#include "raylith/ui/main_menu.h"
#include "raylith/ui/qswitch_window.h"

namespace raylith::testing {
namespace {

// One csv row of raylith-calc qswitch, by key.
std::map<QString, QString> QSwitchRow(const QStringList& options) {
  // The child gets its environment from this process, with every locale variable dropped and
  // LC_ALL set to C, so no language setting inherited from the test machine reaches raylith-calc.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG", "LANGUAGE"}) env.remove(name);
  env.insert("LC_ALL", "C");
  QProcess child;
  child.setProcessEnvironment(env);
  // Medium "1" is always used; the caller's options go between it and the format, so the csv's
  // single row describes exactly the values the window is given.
  child.start(RAYLITH_CALC, QStringList{"qswitch", "1"} + options + QStringList{"--format", "csv"});
  // A timeout of sixty seconds is recorded as a failure, but whatever output arrived is still
  // parsed below.
  EXPECT_TRUE(child.waitForFinished(60000));
  // Csv lines end in CRLF; SkipEmptyParts drops the empty piece after the last terminator, so a
  // good run splits into a header and one row.
  const QStringList lines = QString::fromUtf8(child.readAllStandardOutput()).split("\r\n", Qt::SkipEmptyParts);
  std::map<QString, QString> row;
  // Anything but a header and one row (no output, a sweep's several rows) fails the test and
  // yields an empty map, and every later lookup in it finds nothing.
  if (lines.size() != 2) {
    ADD_FAILURE() << options.join(' ').toStdString() << ": " << lines.join('\n').toStdString();
    return row;
  }
  const QStringList keys = lines[0].split(',');
  const QStringList fields = lines[1].split(',');
  // Header and row are split at every comma and paired by position, which holds only while no
  // field is quoted; the shorter list bounds the pairing.
  for (qsizetype i = 0; i < keys.size() && i < fields.size(); ++i) row[keys[i]] = fields[i];
  return row;
}

// Each test starts with the Q-switch window open beside the main window W() and the main window
// active again; TearDown closes the Q-switch window before the base fixture's own teardown.
class QSwitchAgainstProgram : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    menu_ = &ui::MainMenu::AttachTo(W());
    // Ctrl+L goes through the main window's QWindow, so the menu's shortcut opens the Q-switch
    // window as a key press would, and the next line proves it exists.
    QTest::keyClick(WindowOf(&W()), Qt::Key_L, Qt::ControlModifier);
    ASSERT_NE(menu_->Find<ui::QSwitchWindow>(), nullptr);
    // The new window may take activation, and Enter types into W()'s edits, so the main window
    // must be active before any test step.
    W().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
  }
  void TearDown() override {
    menu_->Find<ui::QSwitchWindow>()->close();
    WindowTest::TearDown();
  }

  // Typing is followed by Return so the edit takes the finished text as one entry, as a user's
  // Return would, rather than reacting to each character.
  void Enter(ui::TEdit* edit, const QString& text) {
    edit->setFocus(Qt::MouseFocusReason);
    TypeInto(edit, text);
    Key(Qt::Key_Return);
  }

  // The resonator typed into the window's boxes, through its QWindow.
  void TypeResonator(const QString& loss, const QString& reflectivity, const QString& length) {
    // Each box gets focus and Ctrl+A before its text is typed, so the new text replaces what the
    // box held instead of being appended to it; the loss, reflectivity and length go in that
    // order.
    ui::QSwitchWindow& q = *menu_->Find<ui::QSwitchWindow>();
    const std::pair<ResonatorInput, QString> texts[] = {{ResonatorInput::kLoss, loss},
                                                        {ResonatorInput::kReflectivity, reflectivity},
                                                        {ResonatorInput::kOpticalLength, length}};
    for (const auto& [input, text] : texts) {
      QLineEdit* box = q.Input(input);
      box->setFocus(Qt::TabFocusReason);
      QTest::keyClick(WindowOf(box), Qt::Key_A, Qt::ControlModifier);
      TypeKeys(WindowOf(box), text);
    }
  }

  // Every text the window shows of raylith-calc's columns, against its row.
  void ExpectRow(const std::map<QString, QString>& row, const std::string& what) {
    const ui::QSwitchWindow& q = *menu_->Find<ui::QSwitchWindow>();
    // The window's four rod boxes are listed under raylith-calc's column names; the small-signal
    // gain box stands for the column ln_small_signal_gain.
    std::vector<std::pair<std::string, QLineEdit*>> shown = {{"area", q.area},
                                                             {"stored_energy", q.stored_energy},
                                                             {"ln_small_signal_gain", q.small_signal_gain},
                                                             {"gamma", q.gamma}};
    // Every Q-switch quantity with a result box joins the list, keyed by the same text
    // raylith-calc uses as its csv heading.
    for (const QSwitchQuantity& entry : QSwitchQuantities()) {
      const std::string key(entry.quantity.key);
      // The efficiencies are shown in percent, their fraction in the tool tip.
      if (key.find("efficiency") != std::string::npos) continue;
      if (QLineEdit* box = q.Result(key)) shown.emplace_back(key, box);
    }
    // If a quantity gains or loses a box, this count fails before any text is compared, so no
    // column goes unchecked without notice.
    ASSERT_EQ(shown.size(), 18u);  // the rod's four, ten results and four optima
    for (const auto& [key, box] : shown) {
      const auto field = row.find(QString::fromStdString(key));
      ASSERT_NE(field, row.end()) << key;
      EXPECT_EQ(box->text().toStdString(), field->second.toStdString()) << key << ", " << what;
    }
    // The two efficiencies skipped above are checked here: each tool tip must read "fraction: "
    // and then the exact digits of raylith-calc's field.
    for (const char* key : {"extraction_efficiency", "optimum_extraction_efficiency"})
      EXPECT_EQ(q.Result(key)->toolTip().toStdString(), ("fraction: " + row.at(key)).toStdString())
          << key << ", " << what;
  }

  // Set in SetUp; every helper reaches the Q-switch window through this menu's Find.
  ui::MainMenu* menu_ = nullptr;
};

TEST_F(QSwitchAgainstProgram, EveryEntryOrderGivesRaylithCalcsDigits) {
  // Each resonator is three single-text lists, so front() gives the text; the first resonator
  // leaves the reflectivity as "optimum" and the second gives a number.
  const QStringList resonators[][3] = {{{"0.02"}, {"optimum"}, {"30"}}, {{"0.05"}, {"0.7"}, {"12.5"}}};
  for (const auto& resonator : resonators) {
    const QString loss = resonator[0].front();
    const QString reflectivity = resonator[1].front();
    const QString length = resonator[2].front();
    TypeResonator(loss, reflectivity, length);
    const QStringList options = {"--loss", loss, "--reflectivity", reflectivity, "--cavity-length", length};
    // The nine diameters run from 0.325 to 0.333 cm; k = 325 gives the text "0.325".
    for (int k = 325; k <= 333; ++k) {
      const QString diameter = QString("0.%1").arg(k);
      const std::map<QString, QString> row =
          QSwitchRow(QStringList{"--diameter", diameter, "--stored-energy", "0.3"} + options);
      const std::string what = diameter.toStdString() + " cm, R " + reflectivity.toStdString();
      // The main window is made active again before typing, as SetUp does.
      W().activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
      // First order: the stored energy, then the diameter last; the window must then show
      // raylith-calc's digits in every box.
      Enter(W().se_Edit, "0.3");
      Enter(W().rd_Edit, diameter);
      ExpectRow(row, what + ", the diameter last");
      // Second order: the stored energy again, then the area last, typed exactly as raylith-calc
      // wrote it, so the row must come out the same from the area.
      Enter(W().se_Edit, "0.3");
      Enter(W().rs_Edit, row.at("area"));
      ExpectRow(row, what + ", the area last");
    }
  }
}

}  // namespace
}  // namespace raylith::testing

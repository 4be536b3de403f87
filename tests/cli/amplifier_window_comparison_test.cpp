// The amplifier window against raylith-calc amplify, in the entry orders a
// user of the window has and raylith-calc has not: the stored energy first
// and the diameter last, the area last, the gain last. The window is the
// real one (offscreen, input through the platform layer); the program runs
// as a process.
#include <QLineEdit>
#include <QProcess>
#include <QProcessEnvironment>

#include <map>

#include "../ui/window_fixture.h"
#include "raylith/ui/amplifier_window.h"
#include "raylith/ui/main_menu.h"

namespace raylith::testing {
namespace {

// One csv row of raylith-calc amplify, by key.
std::map<QString, QString> AmplifyRow(const QStringList& options) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG", "LANGUAGE"}) env.remove(name);
  env.insert("LC_ALL", "C");
  QProcess child;
  child.setProcessEnvironment(env);
  // The amplifier window starts with 0.1 J in one pass, nothing lost.
  child.start(RAYLITH_CALC,
              QStringList{"amplify", "1"} + options + QStringList{"--input-energy", "0.1", "--format", "csv"});
  EXPECT_TRUE(child.waitForFinished(60000));
  const QStringList lines = QString::fromUtf8(child.readAllStandardOutput()).split("\r\n", Qt::SkipEmptyParts);
  std::map<QString, QString> row;
  if (lines.size() != 2) {
    ADD_FAILURE() << options.join(' ').toStdString() << ": " << lines.join('\n').toStdString();
    return row;
  }
  // No field of these rows is quoted.
  const QStringList keys = lines[0].split(',');
  const QStringList fields = lines[1].split(',');
  for (qsizetype i = 0; i < keys.size() && i < fields.size(); ++i) row[keys[i]] = fields[i];
  return row;
}

class AmplifierAgainstProgram : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    menu_ = &ui::MainMenu::AttachTo(W());
    QTest::keyClick(WindowOf(&W()), Qt::Key_M, Qt::ControlModifier);
    ASSERT_NE(menu_->Find<ui::AmplifierWindow>(), nullptr);
    W().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
  }
  void TearDown() override {
    menu_->Find<ui::AmplifierWindow>()->close();
    WindowTest::TearDown();
  }

  void Enter(ui::TEdit* edit, const QString& text) {
    edit->setFocus(Qt::MouseFocusReason);
    TypeInto(edit, text);
    Key(Qt::Key_Return);
  }

  // The amplifier's texts that raylith-calc writes, against its row.
  void ExpectRow(const std::map<QString, QString>& row, const std::string& what) {
    const ui::AmplifierWindow& a = *menu_->Find<ui::AmplifierWindow>();
    const std::pair<const char*, QLineEdit*> shown[] = {
        {"area", a.area},
        {"stored_energy", a.stored_energy},
        {"ln_small_signal_gain", a.small_signal_gain},
        {"output_energy", a.Result("output_energy")},
        {"energy_gain", a.Result("energy_gain")},
        {"extracted_energy", a.Result("extracted_energy")},
        {"stored_energy_left", a.Result("stored_energy_left")},
        {"ln_gain_left", a.Result("ln_gain_left")},
        {"output_fluence", a.Result("output_fluence")},
        {"lost_energy", a.Result("lost_energy")},
    };
    for (const auto& [key, box] : shown) {
      const auto field = row.find(key);
      ASSERT_NE(field, row.end()) << key;
      EXPECT_EQ(box->text().toStdString(), field->second.toStdString()) << key << ", " << what;
    }
  }

  ui::MainMenu* menu_ = nullptr;
};

// 0.337 cm typed after 1 J is a case where the area the main window stores
// is not the one its text reads back.
TEST_F(AmplifierAgainstProgram, EveryEntryOrderGivesRaylithCalcsDigits) {
  for (int k = 325; k <= 349; ++k) {
    const QString diameter = QString("0.%1").arg(k);
    const std::map<QString, QString> row = AmplifyRow({"--diameter", diameter, "--stored-energy", "1"});
    const std::string what = diameter.toStdString() + " cm";

    Enter(W().se_Edit, "1");
    Enter(W().rd_Edit, diameter);
    ExpectRow(row, what + ", the diameter last");

    Enter(W().se_Edit, "1");
    Enter(W().rs_Edit, row.at("area"));
    ExpectRow(row, what + ", the area last");

    // The gain typed into the box in the form the box is in.
    Enter(W().rd_Edit, diameter);
    const bool logarithm = W().Label5->text() == "ln(full gain)";
    W().full_Gain_Edit->setFocus(Qt::MouseFocusReason);
    Enter(W().full_Gain_Edit, "3");
    ExpectRow(AmplifyRow({"--diameter", diameter, logarithm ? "--ln-gain" : "--gain", "3"}), what + ", the gain last");
  }
}

}  // namespace
}  // namespace raylith::testing

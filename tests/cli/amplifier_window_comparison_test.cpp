// The amplifier window against raylith-calc amplify, in the entry orders a
// user of the window has and raylith-calc has not: the stored energy first
// and the diameter last, the area last, the gain last. The window is the
// real one (offscreen, input through the platform layer); the program runs
// as a process.
#include <QComboBox>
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
        {"input_peak_power", a.Result("input_peak_power")},
        {"output_peak_power", a.Result("output_peak_power")},
        {"peak_shift_ns", a.Result("peak_shift_ns")},
        {"output_width_ns", a.Result("output_width_ns")},
        {"input_peak_fluence", a.Result("input_peak_fluence")},
        {"peak_fluence", a.Result("peak_fluence")},
        {"clipped_energy", a.Result("clipped_energy")},
        {"damage_ratio", a.Result("damage_ratio")},
    };
    for (const auto& [key, box] : shown) {
      const auto field = row.find(key);
      ASSERT_NE(field, row.end()) << key;
      EXPECT_EQ(box->text().toStdString(), field->second.toStdString()) << key << ", " << what;
    }
  }

  // The amplifier's own choices and boxes, from the keyboard.
  void Shape(const QString& shape, const QString& width, const QString& beam, const QString& radius,
             const QString& damage) {
    ui::AmplifierWindow& a = *menu_->Find<ui::AmplifierWindow>();
    a.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&a));
    const auto choose = [](QComboBox* choice, const QString& word) {
      choice->setFocus(Qt::TabFocusReason);
      QTest::keyClick(WindowOf(choice), Qt::Key_Home);
      while (choice->currentText() != word && choice->currentIndex() + 1 < choice->count())
        QTest::keyClick(WindowOf(choice), Qt::Key_Down);
    };
    const auto type = [](QLineEdit* box, const QString& text) {
      box->setFocus(Qt::TabFocusReason);
      QTest::keyClick(WindowOf(box), Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(WindowOf(box), Qt::Key_Delete);
      TypeKeys(WindowOf(box), text);
    };
    // The width and the radius take text only once their choice uses them.
    choose(a.Choice(ShapeInput::kPulseShape), "gaussian");
    type(a.Input(ShapeInput::kPulseWidth), width);
    choose(a.Choice(ShapeInput::kBeam), "gaussian");
    type(a.Input(ShapeInput::kBeamRadius), radius);
    type(a.Input(ShapeInput::kDamageFluence), damage);
    choose(a.Choice(ShapeInput::kPulseShape), shape);
    choose(a.Choice(ShapeInput::kBeam), beam);
    W().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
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

// The pulse in time, the beam and the damage fluence chosen in the window
// give raylith-calc's digits for the same options, on rods typed in the
// window's orders.
TEST_F(AmplifierAgainstProgram, AShapedPulseGivesRaylithCalcsDigits) {
  struct Case {
    const char* shape;
    const char* width;
    const char* beam;
    const char* radius;
    const char* damage;
  };
  const Case cases[] = {
      {"gaussian", "1.5", "flat", "0.2", "3"},
      {"sech2", "0.35", "gaussian", "0.21", "5"},
      {"square", "7", "flat", "0.2", "12"},
      {"flat", "2", "gaussian", "0.5", "0.9"},
  };
  for (const Case& c : cases) {
    Shape(c.shape, c.width, c.beam, c.radius, c.damage);
    for (const char* stored : {"0.1415", "2"}) {
      const std::string what = std::string(c.shape) + " through a " + c.beam + " beam, " + stored + " J";
      const std::map<QString, QString> row =
          AmplifyRow({"--diameter", "0.6", "--stored-energy", stored, "--pulse-shape", c.shape, "--pulse-width",
                      c.width, "--beam", c.beam, "--beam-radius", c.radius, "--damage-fluence", c.damage});
      Enter(W().se_Edit, stored);
      Enter(W().rd_Edit, "0.6");
      ExpectRow(row, what);
      EXPECT_TRUE(menu_->Find<ui::AmplifierWindow>()->message->text().isEmpty()) << what;
    }
  }
}

}  // namespace
}  // namespace raylith::testing

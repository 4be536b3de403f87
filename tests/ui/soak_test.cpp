// Twenty thousand seeded random user events on the real window, bad and
// extreme texts included, every error dialog answered with OK. After each
// event the window must still be consistent with what it has loaded.
#include <QAbstractItemView>
#include <random>

#include "raylith/physics/parameter_report.h"
#include "window_fixture.h"

namespace raylith::testing {
namespace {

class Soak : public WindowTest {
 protected:
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  void OneEvent() {
    switch (Pick(10)) {
      case 0:
      case 1:
      case 2:
        PressKey();
        break;
      case 3:
      case 4:
        TypeText();
        break;
      case 5:
      case 6:
        PressMouse();
        break;
      case 7:
        PickMedium();
        break;
      default:
        Key(Qt::Key_Return);
        break;
    }
  }

  void PressKey() {
    static const int kKeys[] = {Qt::Key_Tab,   Qt::Key_Backtab, Qt::Key_Return,    Qt::Key_Space, Qt::Key_Up,
                                Qt::Key_Down,  Qt::Key_0,       Qt::Key_5,         Qt::Key_9,     Qt::Key_E,
                                Qt::Key_A,     Qt::Key_N,       Qt::Key_Period,    Qt::Key_Comma, Qt::Key_Minus,
                                Qt::Key_Backspace};
    const int key = kKeys[Pick(std::size(kKeys))];
    Key(key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
  }

  void TypeText() {
    static const char* const kTexts[] = {"0.5", "1", "0", "-0", "4", "1e400", "-1e400", "1e-400", "inf", "-inf",
                                         "nan", "abc", "", "1,5", "1.5.2", "82", "1e308", "2e154", "-3",
                                         "99999999999999999999999999999999", "1e-4951", "3.6e-4951", "10", "1e"};
    QWidget* focused = Focused();
    auto* edit = qobject_cast<ui::TEdit*>(focused);
    ui::TEdit* const edits[] = {W().rd_Edit, W().rs_Edit, W().se_Edit, W().full_Gain_Edit, W().length_Edit};
    if (edit == nullptr) edit = edits[Pick(std::size(edits))];
    TypeInto(edit, kTexts[Pick(std::size(kTexts))]);
  }

  void PressMouse() {
    QWidget* const targets[] = {W().ComboBox1, W().ListBox1,  W().rd_Edit, W().rs_Edit,   W().se_Edit,
                                W().full_Gain_Edit, W().length_Edit, W().Button1, W().Label1, W().Label5,
                                W().ape_Label, W().Label7,   W().length_Lbl1};
    QWidget* target = targets[Pick(std::size(targets))];
    if (!target->isVisible()) return;
    const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::LeftButton, Qt::RightButton};
    ClickOn(target, buttons[Pick(3)]);
  }

  void PickMedium() {
    W().ComboBox1->showPopup();
    QAbstractItemView* list = W().ComboBox1->view();
    const QModelIndex item = list->model()->index(Pick(19), 0);
    list->scrollTo(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(item).center());
    if (W().ComboBox1->view()->isVisible()) W().ComboBox1->hidePopup();
  }

  void CheckConsistent(int event) {
    ASSERT_TRUE(W().isVisible()) << event;
    const QStringList lines = ListLines();
    if (!lines.isEmpty()) {
      QStringList expected;
      for (const std::string& line : MediumParameterLines(ActiveMedium)) expected << QString::fromStdString(line);
      ASSERT_EQ(lines, expected) << "event " << event;
    }
    const bool three_level = ActiveMedium.level_count == 3;
    ASSERT_EQ(W().length_Edit->isVisible(), three_level) << "event " << event;
    ASSERT_EQ(W().length_Lbl1->isVisible(), three_level) << "event " << event;
    ASSERT_EQ(W().Length_Lbl2->isVisible(), three_level) << "event " << event;
    const QString energy = W().ape_Label->text(), power = W().app_Label->text();
    ASSERT_TRUE(energy == "0" || energy.endsWith(" J")) << energy.toStdString() << " event " << event;
    ASSERT_TRUE(power == "0" || power.endsWith(" W")) << power.toStdString() << " event " << event;
    ASSERT_EQ(W().Label5->text().toStdString(), GainFormCaption(W().GainFieldForm())) << "event " << event;
  }

  std::mt19937 rng_{20261217};
};

TEST_F(Soak, TwentyThousandRandomEventsKeepTheWindowConsistent) {
  DialogAnswerer answerer(DialogAnswer::kOk, 0);
  for (int event = 0; event < 20000; ++event) {
    OneEvent();
    CheckConsistent(event);
    if (HasFatalFailure()) return;
  }
  // The run must have met errors and both gain forms to mean anything.
  EXPECT_GT(answerer.Seen().size(), 100u);
  EXPECT_FALSE(ListLines().isEmpty());
}

}  // namespace
}  // namespace raylith::testing

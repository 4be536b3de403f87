// Twenty thousand seeded random user events on the real window, bad and
// extreme texts included, every error dialog answered with OK. After each
// event the window must show what the user's inputs call for, judged by
// literal data kept here rather than by what the program itself computes.
#include <QAbstractItemView>
#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "medium_report_lines.h"
#include "window_fixture.h"

namespace raylith::testing {
namespace {

// Any index outside the list loads the first medium. After typing in the
// box no item is selected (-1), and none is loaded: the list stays empty
// and the row hidden, as for the first medium.
int EntryOf(int item_index) {
  return item_index >= 0 && item_index < static_cast<int>(std::size(kMediumReportLines)) ? item_index : 0;
}

// The area text that a diameter action writes for each diameter text the
// soak types, worked out by hand (d × d × 3.1415926 / 4 to 15 digits). An
// empty optional: the action fails before it writes the area, because the
// text is not a number or the diameter or its area overflows binary64.
const std::map<QString, std::optional<QString>> kAreaOfDiameter = {
    {"0.5", "0.1963495375"},
    {"1", "0.78539815"},
    {"0", "0"},
    {"-0", "0"},
    {"4", "12.5663704"},
    {"82", "5281.0171606"},
    {"-3", "7.06858335"},
    {"10", "78.539815"},
    {"1e-400", "0"},
    {"1e-4951", "0"},
    {"3.6e-4951", "0"},
    {"inf", "+Inf"},
    {"-inf", "+Inf"},
    {"nan", "Nan"},
    {"99999999999999999999999999999999", "7.8539815E63"},
    {"1e400", std::nullopt},
    {"-1e400", std::nullopt},
    {"1e308", std::nullopt},
    {"2e154", std::nullopt},
    {"abc", std::nullopt},
    {"", std::nullopt},
    {"1,5", std::nullopt},
    {"1.5.2", std::nullopt},
    {"1e", std::nullopt},
};

// Where a gain-field text lies against the bounds of the two forms: 82 is
// the smallest logarithm the field shows, and no full gain it shows reaches
// 4.1E35 (e^82 is 4.097E35). Read from the digits, to stay clear of the
// parser under test.
enum class GainRange { kBelow82, kBetween, kFrom41E35, kNotANumber };

GainRange RangeOf(const QString& text) {
  if (text == "+Inf") return GainRange::kFrom41E35;
  static const QRegularExpression number("^(-?)([0-9]+)(?:\\.([0-9]+))?(?:E(-?[0-9]+))?$");
  const QRegularExpressionMatch m = number.match(text);
  if (!m.hasMatch()) return GainRange::kNotANumber;
  if (m.captured(1) == "-") return GainRange::kBelow82;
  const QString digits = m.captured(2) + m.captured(3);
  const qsizetype first = digits.indexOf(QRegularExpression("[1-9]"));
  if (first < 0) return GainRange::kBelow82;  // zero
  // The decimal exponent of the first significant digit, and the first two
  // significant digits as a number.
  const qsizetype exponent = m.captured(2).size() - 1 - first + (m.captured(4).isEmpty() ? 0 : m.captured(4).toInt());
  const int lead = digits.mid(first, 2).leftJustified(2, '0').toInt();
  if (exponent < 1 || (exponent == 1 && lead < 82)) return GainRange::kBelow82;
  if (exponent > 35 || (exponent == 35 && lead >= 41)) return GainRange::kFrom41E35;
  return GainRange::kBetween;
}

TEST(SoakGainRange, ReadsTheMagnitudeFromTheDigits) {
  const struct {
    const char* text;
    GainRange range;
  } cases[] = {
      {"1", GainRange::kBelow82},
      {"81.9999999999999", GainRange::kBelow82},
      {"0.000123", GainRange::kBelow82},
      {"8.2E-5", GainRange::kBelow82},
      {"-1E300", GainRange::kBelow82},
      {"0", GainRange::kBelow82},
      {"82", GainRange::kBetween},
      {"96.0450892940567", GainRange::kBetween},
      {"4.09734951023E35", GainRange::kBetween},
      {"4.1E35", GainRange::kFrom41E35},
      {"1E300", GainRange::kFrom41E35},
      {"+Inf", GainRange::kFrom41E35},
      {"Nan", GainRange::kNotANumber},
      {"1,5", GainRange::kNotANumber},
  };
  for (const auto& c : cases) EXPECT_EQ(RangeOf(c.text), c.range) << c.text;
}

class Soak : public WindowTest {
 protected:
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  void OneEvent() {
    switch (Pick(10)) {
      case 0:
      case 1:
      case 2: PressKey(); break;
      case 3:
      case 4: TypeText(); break;
      case 5:
      case 6: PressMouse(); break;
      case 7: PickMedium(); break;
      default: Key(Qt::Key_Return); break;
    }
  }

  void PressKey() {
    static const int kKeys[] = {Qt::Key_Tab,    Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Space,
                                Qt::Key_Up,     Qt::Key_Down,    Qt::Key_0,      Qt::Key_5,
                                Qt::Key_9,      Qt::Key_E,       Qt::Key_A,      Qt::Key_N,
                                Qt::Key_Period, Qt::Key_Comma,   Qt::Key_Minus,  Qt::Key_Backspace};
    const int key = kKeys[Pick(std::size(kKeys))];
    const bool edits_text = key != Qt::Key_Tab && key != Qt::Key_Backtab && key != Qt::Key_Return &&
                            key != Qt::Key_Up && key != Qt::Key_Down;
    if (edits_text) typed_.insert(Focused());
    Key(key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
  }

  void TypeText() {
    static const char* const kTexts[] = {"0.5",     "1",         "0",      "-0",  "4",
                                         "1e400",   "-1e400",    "1e-400", "inf", "-inf",
                                         "nan",     "abc",       "",       "1,5", "1.5.2",
                                         "82",      "1e308",     "2e154",  "-3",  "99999999999999999999999999999999",
                                         "1e-4951", "3.6e-4951", "10",     "1e"};
    QWidget* focused = Focused();
    auto* edit = qobject_cast<ui::TEdit*>(focused);
    ui::TEdit* const edits[] = {W().rd_Edit, W().rs_Edit, W().se_Edit, W().full_Gain_Edit, W().length_Edit};
    if (edit == nullptr) edit = edits[Pick(std::size(edits))];
    typed_.insert(edit);
    TypeInto(edit, kTexts[Pick(std::size(kTexts))]);
  }

  void PressMouse() {
    QWidget* const targets[] = {W().ComboBox1,      W().ListBox1,    W().rd_Edit,    W().rs_Edit, W().se_Edit,
                                W().full_Gain_Edit, W().length_Edit, W().Button1,    W().Label1,  W().Label5,
                                W().ape_Label,      W().Label7,      W().length_Lbl1};
    QWidget* target = targets[Pick(std::size(targets))];
    if (!target->isVisible()) return;
    const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::LeftButton, Qt::RightButton};
    ClickOn(target, buttons[Pick(3)]);
    // A right click on an edit box opens its context menu; the user closes it.
    if (QWidget* menu = QApplication::activePopupWidget()) {
      QTest::keyClick(WindowOf(menu), Qt::Key_Escape);
      QApplication::processEvents();
    }
  }

  void PickMedium() {
    W().ComboBox1->showPopup();
    QAbstractItemView* list = W().ComboBox1->view();
    const QModelIndex item = list->model()->index(Pick(W().ComboBox1->count()), 0);
    list->scrollTo(item);
    ClickAt(list->viewport(), Qt::LeftButton, list->visualRect(item).center());
    // On a desktop the window stays active while its list is open; the
    // offscreen platform hands activation to the list and not back.
    QApplication::processEvents();
    if (QApplication::activeWindow() != &W()) {
      W().activateWindow();
      ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == &W(); }));
    }
    if (W().ComboBox1->view()->isVisible()) W().ComboBox1->hidePopup();
  }

  // What the window showed before the event.
  struct Shown {
    QString area;
    QString gain;
  };
  Shown Now() { return {W().rs_Edit->text(), W().full_Gain_Edit->text()}; }

  void CheckConsistent(int event, const Shown& before, const std::vector<std::string>& handlers) {
    ASSERT_TRUE(W().isVisible()) << event;
    const auto ran = [&](const char* name) {
      return std::find(handlers.begin(), handlers.end(), name) != handlers.end();
    };
    const int entry = EntryOf(W().ComboBox1->ItemIndex());

    // The list always describes the medium selected in the box, and no
    // medium while none is.
    const QStringList lines = ListLines();
    if (W().ComboBox1->ItemIndex() == -1) {
      ASSERT_TRUE(lines.isEmpty()) << "event " << event << ": \"" << W().ComboBox1->currentText().toStdString()
                                   << "\" names no medium";
      ++no_medium_checks_;
    }
    if (!lines.isEmpty()) {
      QStringList expected;
      for (const char* line : kMediumReportLines[entry]) expected << line;
      ASSERT_EQ(lines.join('\n').toStdString(), expected.join('\n').toStdString())
          << "event " << event << ", entry " << entry;
      ++list_checks_;
    }
    const bool three_level = entry == 4;  // ruby, the one three-level medium
    ASSERT_EQ(W().length_Edit->isVisible(), three_level) << "event " << event;
    ASSERT_EQ(W().length_Lbl1->isVisible(), three_level) << "event " << event;
    ASSERT_EQ(W().Length_Lbl2->isVisible(), three_level) << "event " << event;

    const QString energy = W().ape_Label->text(), power = W().app_Label->text();
    ASSERT_TRUE(energy == "0" || energy.endsWith(" J")) << energy.toStdString() << " event " << event;
    ASSERT_TRUE(power == "0" || power.endsWith(" W")) << power.toStdString() << " event " << event;

    // A gain text the program has just written is in the form its caption
    // names.
    const QString caption = W().Label5->text(), gain = W().full_Gain_Edit->text();
    ASSERT_TRUE(caption == "full gain" || caption == "ln(full gain)") << caption.toStdString();
    if (gain != before.gain && !typed_.contains(W().full_Gain_Edit)) {
      const GainRange range = RangeOf(gain);
      ASSERT_NE(range, GainRange::kNotANumber) << gain.toStdString() << " event " << event;
      if (caption == "full gain")
        ASSERT_NE(range, GainRange::kFrom41E35) << gain.toStdString() << " shown as the full gain, event " << event;
      else
        ASSERT_NE(range, GainRange::kBelow82) << gain.toStdString() << " shown as its logarithm, event " << event;
      ++gain_checks_;
    }

    // A diameter action writes the area of the diameter text, or nothing when
    // it fails on the diameter or the box names no medium.
    const auto area = kAreaOfDiameter.find(W().rd_Edit->text());
    const bool untyped = !typed_.contains(W().rd_Edit) && !typed_.contains(W().rs_Edit);
    if (ran("rd_Edit.EditingDone") && area != kAreaOfDiameter.end() && untyped) {
      const bool no_medium = W().ComboBox1->ItemIndex() == -1;
      const QString expected = no_medium ? before.area : area->second.value_or(before.area);
      ASSERT_EQ(W().rs_Edit->text().toStdString(), expected.toStdString())
          << "diameter " << area->first.toStdString() << ", event " << event;
      ++diameter_checks_;
    }
  }

  std::mt19937 rng_{20261217};
  std::set<QWidget*> typed_;  // the controls whose text the user edited in this event
  int diameter_checks_ = 0;
  int gain_checks_ = 0;
  int list_checks_ = 0;
  int no_medium_checks_ = 0;
};

TEST_F(Soak, TwentyThousandRandomEventsKeepTheWindowConsistent) {
  DialogAnswerer answerer(DialogAnswer::kOk, 0);
  for (int event = 0; event < 20000; ++event) {
    const Shown before = Now();
    typed_.clear();
    OneEvent();
    CheckConsistent(event, before, TakeLog());
    if (HasFatalFailure()) return;
  }
  // The run must have met errors, filled the list, typed texts that name no
  // medium and checked gains and areas to mean anything.
  EXPECT_GT(answerer.Seen().size(), 100u);
  EXPECT_GT(list_checks_, 100);
  EXPECT_GT(no_medium_checks_, 100);
  EXPECT_GT(gain_checks_, 100);
  EXPECT_GT(diameter_checks_, 100);
}

}  // namespace
}  // namespace raylith::testing

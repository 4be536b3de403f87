// Keys and mouse presses around an open error report, delivered through the
// platform layer (QWindow events go through QWindowSystemInterface), as a
// user's input arrives: which press opened the report, which key answers it,
// and what reaches the window afterwards.
#include <QAbstractItemView>
#include <QDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <stdexcept>

#include "raylith/app/application.h"
#include "raylith/ui/bound_events.h"
#include "window_fixture.h"

namespace raylith::testing {
namespace {

using Log = std::vector<std::string>;
using ReportInput = WindowTest;

// Runs `answer` once for every error report that opens. A report still open
// on the next poll did not take the answer; it is then closed so that the
// test can go on, and counted as ignored.
class ReportWatcher {
 public:
  explicit ReportWatcher(std::function<void(QDialog*)> answer) : answer_(std::move(answer)) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start();
  }
  int Opened() const { return opened_; }
  int Ignored() const { return ignored_; }

 private:
  void Poll() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || !dialog->isVisible() || dialog->objectName() != "ErrorDialog") return;
    if (dialog->property("answered").toBool()) {
      ++ignored_;
      dialog->reject();
      return;
    }
    dialog->setProperty("answered", true);
    // A report that keeps coming back is closed after a few rounds, so that
    // the test can end and count them.
    if (++opened_ > 3) {
      dialog->reject();
      return;
    }
    answer_(dialog);
  }

  std::function<void(QDialog*)> answer_;
  QTimer timer_;
  int opened_ = 0;
  int ignored_ = 0;
};

void ClickThroughWindow(QWidget* widget, Qt::MouseButton button = Qt::LeftButton) {
  QTest::mouseClick(WindowOf(widget), button, Qt::NoModifier, PointIn(widget, widget->rect().center()));
}

void KeyThroughWindow(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(window->windowHandle(), key, modifiers);
}

// ---- Keys

struct AnswerKey {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};

const AnswerKey kAnswerKeys[] = {
    {"Return", Qt::Key_Return, Qt::NoModifier},
    {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
    {"Space", Qt::Key_Space, Qt::NoModifier},
    {"Escape", Qt::Key_Escape, Qt::NoModifier},
};

// The key that answers the report is pressed on the dialog; its release
// comes after the dialog has closed, to the control that has the focus again.
TEST_F(ReportInput, AKeyThatAnswersTheReportStartsNothingInTheWindow) {
  for (const AnswerKey& k : kAnswerKeys) {
    for (const bool from_button : {false, true}) {
      SCOPED_TRACE(std::string(k.name) + (from_button ? ", report of a click" : ", report of an edit box"));
      W().rd_Edit->setText("abc");
      QWidget* const origin = from_button ? static_cast<QWidget*>(W().Button1) : W().rd_Edit;
      origin->setFocus(Qt::OtherFocusReason);
      TakeLog();
      bool released_on_dialog = false;
      ReportWatcher watcher([&](QDialog* dialog) {
        QTest::keyPress(dialog->windowHandle(), k.key, k.modifiers);
        // Space answers at its release, Return and Escape at their press.
        if (dialog->isVisible()) {
          QTest::keyRelease(dialog->windowHandle(), k.key, k.modifiers);
          released_on_dialog = true;
        }
      });
      // Return opens the report of an edit box, Space that of the button.
      KeyThroughWindow(&W(), from_button ? Qt::Key_Space : Qt::Key_Return);
      if (!released_on_dialog) QTest::keyRelease(W().windowHandle(), k.key, k.modifiers);
      QApplication::processEvents();
      EXPECT_EQ(watcher.Opened(), 1);
      EXPECT_EQ(watcher.Ignored(), 0);
      EXPECT_EQ(Focused(), origin);
      EXPECT_EQ(TakeLog(), (Log{from_button ? "Button1.Click" : "rd_Edit.EditingDone"}));
    }
  }
}

TEST_F(ReportInput, ReturnFinishesEditingOnceWhateverTheModifiers) {
  const Qt::KeyboardModifiers modifier_sets[] = {
      Qt::NoModifier,
      Qt::ShiftModifier,
      Qt::ControlModifier,
      Qt::AltModifier,
      Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier,
  };
  FocusByMouse(W().rd_Edit);
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
    for (Qt::KeyboardModifiers modifiers : modifier_sets) {
      if (key == Qt::Key_Enter) modifiers |= Qt::KeypadModifier;
      SCOPED_TRACE(std::to_string(key) + " with modifiers " + std::to_string(modifiers.toInt()));
      TakeLog();
      KeyThroughWindow(&W(), key, modifiers);
      EXPECT_EQ(TakeLog(), (Log{"rd_Edit.EditingDone"}));
      EXPECT_EQ(Focused(), W().rd_Edit);
    }
  }
}

TEST_F(ReportInput, HoldingReturnDownFinishesEditingOnce) {
  FocusByMouse(W().rd_Edit);
  TakeLog();
  QWindow* window = W().windowHandle();
  QTest::keyPress(window, Qt::Key_Return);
  // The keyboard repeats a held key as release and press pairs marked as
  // repeats; only the real release counts.
  for (int i = 0; i < 5; ++i) {
    QTest::simulateEvent(window, false, Qt::Key_Return, Qt::NoModifier, "\r", true);
    QTest::simulateEvent(window, true, Qt::Key_Return, Qt::NoModifier, "\r", true);
  }
  EXPECT_TRUE(TakeLog().empty());
  QTest::keyRelease(window, Qt::Key_Return);
  EXPECT_EQ(TakeLog(), (Log{"rd_Edit.EditingDone"}));
}

// ---- A report that fails itself

TEST_F(ReportInput, AReportThatThrowsLeavesTheWindowTakingEvents) {
  const std::function<void(const std::string&)> failing_reports[] = {
      [](const std::string&) { throw std::runtime_error("the report failed"); },
      [](const std::string&) { throw 42; },
  };
  const auto restore = qScopeGuard([] {
    ui::InstallErrorReport(
        [](const std::string& m) { static_cast<app::TApplication*>(QApplication::instance())->HandleException(m); });
  });
  for (const auto& report : failing_reports) {
    ui::InstallErrorReport(report);
    FocusByMouse(W().rd_Edit);
    TypeInto(W().rd_Edit, "abc");
    TakeLog();
    Key(Qt::Key_Return);
    TypeInto(W().rd_Edit, "0.5");
    Key(Qt::Key_Return);
    EXPECT_EQ(TakeLog(), (Log{"rd_Edit.EditingDone", "rd_Edit.EditingDone"}));
    EXPECT_EQ(W().rs_Edit->text(), "0.1963495375");
    EXPECT_EQ(W().full_Gain_Edit->text(), "26789405349.2712");
    W().rs_Edit->setText("0.1963");
  }
}

// ---- The mouse press that opened the report

struct OpeningPress {
  const char* name;
  QWidget* (*target)(ui::TForm1&);
  QPoint (*point)(QWidget*);
  Qt::MouseButton button;
  int held_ms;  // how long the button stays down after the report opened
};

QPoint LeftPart(QWidget* w) { return PointIn(w); }
QPoint ArrowPart(QWidget* w) { return PointIn(w, QPoint(w->width() - 5, w->height() / 2)); }

const OpeningPress kOpeningPresses[] = {
    {"left press on a caption", [](ui::TForm1& f) -> QWidget* { return f.Label1; }, LeftPart, Qt::LeftButton, 0},
    {"right press on a unit", [](ui::TForm1& f) -> QWidget* { return f.Label7; }, LeftPart, Qt::RightButton, 0},
    {"middle press on a value", [](ui::TForm1& f) -> QWidget* { return f.ape_Label; }, LeftPart, Qt::MiddleButton, 0},
    {"slow press on a caption", [](ui::TForm1& f) -> QWidget* { return f.Label2; }, LeftPart, Qt::LeftButton, 300},
    {"press on calculate", [](ui::TForm1& f) -> QWidget* { return f.Button1; }, LeftPart, Qt::LeftButton, 0},
    {"press on another edit box", [](ui::TForm1& f) -> QWidget* { return f.se_Edit; }, LeftPart, Qt::LeftButton, false},
    {"press on the medium box's arrow", [](ui::TForm1& f) -> QWidget* { return f.ComboBox1; }, ArrowPart,
     Qt::LeftButton, 0},
};

TEST_F(ReportInput, AReportOpenedByAMousePressAnswersClicks) {
  for (const OpeningPress& p : kOpeningPresses) {
    SCOPED_TRACE(p.name);
    W().rd_Edit->setText("abc");
    W().rd_Edit->setFocus(Qt::OtherFocusReason);
    TakeLog();
    QWidget* const target = p.target(W());
    const QPoint at = p.point(target);
    ReportWatcher watcher([&](QDialog* dialog) {
      // The press is over before the user reaches OK.
      if (p.held_ms > 0) QTest::qWait(p.held_ms);
      QTest::mouseRelease(W().windowHandle(), p.button, Qt::NoModifier, at);
      ClickThroughWindow(dialog->findChild<QPushButton*>("OkButton"));
    });
    QTest::mousePress(W().windowHandle(), p.button, Qt::NoModifier, at);
    QApplication::processEvents();
    EXPECT_EQ(watcher.Opened(), 1);
    EXPECT_EQ(watcher.Ignored(), 0) << "the click on OK did not close the report";
    // The press ended without completing: no click, no list dropped down.
    EXPECT_EQ(TakeLog(), (Log{"rd_Edit.EditingDone"}));
    EXPECT_FALSE(W().Button1->isDown());
    EXPECT_FALSE(W().ComboBox1->view()->isVisible());
    // The window takes clicks again: the action runs to its end, the pump
    // of a stored energy of 1 J.
    W().rd_Edit->setText("0.5");
    ClickThroughWindow(W().Button1);
    const Log after = TakeLog();
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.back(), "Button1.Click");
    EXPECT_EQ(W().ape_Label->text(), "1.6 J");
    W().ape_Label->SetCaption("0");
  }
}

}  // namespace
}  // namespace raylith::testing

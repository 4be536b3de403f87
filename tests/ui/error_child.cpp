// A real Raylith process for the outcomes that end it: started the way the
// program starts, then driven by the scenario named on its command line.
// It prints what it saw; the parent test reads that and the exit code.
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "raylith/app/application.h"
#include "raylith/app/startup.h"
#include "raylith/numeric/number_format.h"
#include "raylith/ui/morvel_unit1.h"

namespace {

using raylith::app::TApplication;
using raylith::ui::TForm1;

// The reports a scenario has seen open.
int reports_seen = 0;

void Say(const char* line) {
  std::printf("%s\n", line);
  std::fflush(stdout);
}

// Calls `answer` with the error dialog once it is open.
void WhenDialogOpens(std::function<void(QDialog*)> answer) {
  auto* timer = new QTimer(qApp);
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, answer] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || !dialog->isVisible()) return;
    timer->stop();
    Say("dialog open");
    answer(dialog);
  });
  timer->start();
}

// A left click in the middle of the control, delivered to its top-level
// window through the platform layer, as a user's click arrives.
void ClickThroughWindow(QWidget* widget) {
  QWidget* const top = widget->window();
  QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, widget->mapTo(top, widget->rect().center()));
}

void WaitUntilActive(TForm1& form) {
  if (!QTest::qWaitForWindowActive(&form)) Say("window never active");
}

void WaitUntilExposed(TForm1& form) {
  if (!QTest::qWaitForWindowExposed(&form)) Say("window never exposed");
}

void FailAnEdit(TForm1& form) {
  WaitUntilActive(form);
  ClickThroughWindow(form.rd_Edit);
  form.rd_Edit->setText("abc");
  QTest::keyClick(form.windowHandle(), Qt::Key_Return);
  Say("returned from the failed action");
}

void SaySeparators(const TForm1& form, const char* when) {
  const raylith::NumberFormatSettings& nf = form.NumberFormat();
  const std::string line = std::string(when) + " [" + nf.decimal_separator + "] [" + nf.thousands_separator + "]";
  Say(line.c_str());
}

// A mouse press through the platform layer on a control whose gesture
// finishes the editing of "abc" in the diameter; the report that opens is
// answered with a click on Abort.
void PressAndAbort(TForm1& form, const std::string& kind) {
  struct Press {
    const char* kind;
    QWidget* target;
    Qt::MouseButton button;
    bool at_right_end;
  };
  const Press presses[] = {
      {"label", form.Label1, Qt::LeftButton, false},   {"label-right", form.Label7, Qt::RightButton, false},
      {"button", form.Button1, Qt::LeftButton, false}, {"edit", form.se_Edit, Qt::LeftButton, false},
      {"combo", form.ComboBox1, Qt::LeftButton, true},
  };
  const auto* press =
      std::find_if(std::begin(presses), std::end(presses), [&](const Press& p) { return p.kind == kind; });
  if (press == std::end(presses)) {
    Say("unknown press");
    return;
  }
  WaitUntilActive(form);
  form.rd_Edit->setText("abc");
  form.rd_Edit->setFocus(Qt::OtherFocusReason);
  QWindow* const window = form.windowHandle();
  const int x = press->at_right_end ? press->target->width() - 5 : 4;
  const QPoint at = press->target->mapTo(&form, QPoint(x, press->target->height() / 2));
  const Qt::MouseButton button = press->button;
  WhenDialogOpens([window, at, button](QDialog* d) {
    QTest::mouseRelease(window, button, Qt::NoModifier, at);
    auto* abort = d->findChild<QPushButton*>("AbortButton");
    QTest::mouseClick(d->windowHandle(), Qt::LeftButton, Qt::NoModifier, abort->mapTo(d, abort->rect().center()));
    // Abort closes the dialog at once; the program ends when its loop returns.
    if (d->isVisible()) {
      Say("abort click ignored");
      d->reject();
    }
  });
  QTest::mousePress(window, button, Qt::NoModifier, at);
  Say("returned from the press");
}

// How the window system frames a report: what a user could do to it
// besides answering.
void SayFrame(const char* lead, QDialog* d, TForm1& form) {
  const QMargins frame = d->windowHandle()->frameMargins();
  const Qt::WindowFlags hints = d->windowHandle()->flags();
  auto* title_row = d->findChild<QLabel*>("ReportTitle");
  std::printf("%s %s: frame %d %d %d %d, minimise %d, maximise %d, owner %s, title row \"%s\"\n", lead,
              qPrintable(QGuiApplication::platformName()), frame.left(), frame.top(), frame.right(), frame.bottom(),
              hints.testFlag(Qt::WindowMinimizeButtonHint), hints.testFlag(Qt::WindowMaximizeButtonHint),
              d->windowHandle()->transientParent() == form.windowHandle() ? "the window" : "none",
              title_row != nullptr ? qPrintable(title_row->text()) : "");
  std::fflush(stdout);
}

// ---- The scenarios: each gets the application, the window (shown, once
// its event loop runs) and what follows the ':' in its name.

using RunScenario = void (*)(TApplication& app, TForm1& form, const std::string& argument);

void AbortAnError(TApplication&, TForm1& form, const std::string&) {
  WhenDialogOpens([](QDialog* d) { ClickThroughWindow(d->findChild<QPushButton*>("AbortButton")); });
  FailAnEdit(form);
}

void SecondErrorDuringTheReport(TApplication& app, TForm1& form, const std::string&) {
  WhenDialogOpens([&app](QDialog*) { app.HandleException("a second error"); });
  FailAnEdit(form);
}

// Focus in an edit box with a bad text: leaving it would fail.
void CloseOverABadText(TApplication&, TForm1& form, const std::string&) {
  WaitUntilActive(form);
  ClickThroughWindow(form.rd_Edit);
  form.rd_Edit->setText("abc");
  WhenDialogOpens([](QDialog* d) { d->reject(); });
  form.close();
}

void CalculateInACommaLocale(TApplication&, TForm1& form, const std::string&) {
  const QString texts = QStringList{form.rd_Edit->text(), form.rs_Edit->text(), form.se_Edit->text(),
                                    form.full_Gain_Edit->text(), form.length_Edit->text()}
                            .join(' ');
  Say(qPrintable("starting texts " + texts));
  WhenDialogOpens([](QDialog* d) { d->reject(); });
  WaitUntilActive(form);
  ClickThroughWindow(form.Button1);
  Say(qPrintable("gain " + form.full_Gain_Edit->text()));
  form.close();
}

void PressThenAbort(TApplication&, TForm1& form, const std::string& press) {
  PressAndAbort(form, press);
  form.close();
}

void StartUp(TApplication&, TForm1& form, const std::string&) {
  WaitUntilActive(form);
  const bool focused = QApplication::focusWidget() == form.ComboBox1;
  const bool selected = form.ComboBox1->lineEdit()->selectedText() == "YAG:Nd (Good Quality)";
  Say(focused && selected ? "combo box focused, text selected" : "focus elsewhere");
  // No handler has run: the list is empty, the labels read as designed
  // and the rod-length row stays hidden.
  const bool untouched = form.ListBox1->count() == 0 && form.ape_Label->text() == "0" &&
                         form.app_Label->text() == "0" && form.Label5->text() == "full gain" &&
                         !form.length_Edit->isVisible() && !form.length_Lbl1->isVisible();
  Say(untouched ? "nothing computed" : "computed");
  form.close();
}

void ReportFrame(TApplication&, TForm1& form, const std::string&) {
  WhenDialogOpens([&form](QDialog* d) {
    SayFrame("report on", d, form);
    QTimer::singleShot(qEnvironmentVariableIntValue("RAYLITH_TEST_REPORT_MS"), d, &QDialog::reject);
  });
  FailAnEdit(form);
  form.close();
}

// Once the media problems are answered: how many reports opened, and the
// window at work.
void SayReportsAndWindowAtWork(TForm1& form) {
  if (!form.isVisible()) return;
  std::printf("reports %d\n", reports_seen);
  const bool focused = QApplication::focusWidget() == form.ComboBox1;
  form.ComboBox1->setCurrentIndex(form.ComboBox1->count() - 2);
  QTest::keyClick(form.windowHandle(), Qt::Key_Down);
  std::printf("items %d, focus %s, chose \"%s\", listing %s\n", form.ComboBox1->count(),
              focused ? "on the list" : "elsewhere", qPrintable(form.ComboBox1->currentText()),
              qPrintable(form.ListBox1->count() > 0 ? form.ListBox1->item(0)->text() : "nothing"));
  std::fflush(stdout);
  form.close();
}

void SayMediaReport(QDialog* d, TForm1& form) {
  QStringList buttons;
  for (const QPushButton* b : d->findChildren<QPushButton*>()) buttons << b->text();
  std::printf("report \"%s\" (%s) buttons %s, window exposed %d\n", qPrintable(d->windowTitle()),
              qPrintable(d->objectName()), qPrintable(buttons.join(' ')), form.windowHandle()->isExposed() ? 1 : 0);
  SayFrame("report frame on", d, form);
}

// Start-up with a media file that has problems (the parent puts it in the
// configuration folder): each report that opens, what it shows, answered
// with a click on OK; once it is answered (or, should none open, after a
// while) how many opened, and the window at work.
void MediaProblems(TApplication& app, TForm1& form, const std::string&) {
  auto after = [&form] { SayReportsAndWindowAtWork(form); };
  auto* watch = new QTimer(&app);
  watch->setInterval(5);
  QObject::connect(watch, &QTimer::timeout, [&form, after] {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (d == nullptr || !d->isVisible() || d->property("seen").toBool()) return;
    d->setProperty("seen", true);
    ++reports_seen;
    SayMediaReport(d, form);
    auto* ok = d->findChild<QPushButton*>("OkButton");
    QTest::mouseClick(d->windowHandle(), Qt::LeftButton, Qt::NoModifier, ok->mapTo(d, ok->rect().center()));
    // A second report would open within this time.
    QTimer::singleShot(300, &form, after);
  });
  watch->start();
  QTimer::singleShot(10000, &form, after);
}

// Runs until the test ends it, or its display goes away.
void Shown(TApplication&, TForm1& form, const std::string&) {
  WaitUntilExposed(form);
  Say("window shown");
}

void LateFatal(TApplication&, TForm1& form, const std::string&) {
  WaitUntilExposed(form);
  qFatal("raylith test: a fatal error long after the start");
}

// What start-up read, and what a change of the regional settings reads
// again over a value no locale gives.
void FollowTheLocale(TApplication& app, TForm1& form, const std::string&) {
  SaySeparators(form, "start-up");
  form.SetNumberFormat({';', ':'});
  QEvent change(QEvent::LocaleChange);
  QCoreApplication::sendEvent(&app, &change);
  SaySeparators(form, "after a change");
  form.close();
}

struct Scenario {
  std::string_view name;
  RunScenario run;
};

constexpr Scenario kScenarios[] = {
    {"abort", AbortAnError},
    {"second-error", SecondErrorDuringTheReport},
    {"close", CloseOverABadText},
    {"comma-locale", CalculateInACommaLocale},
    {"press-abort", PressThenAbort},  // press-abort:label, :label-right, :button, :edit, :combo
    {"start-up", StartUp},
    {"report-frame", ReportFrame},
    {"media-problems", MediaProblems},
    {"shown", Shown},
    {"late-fatal", LateFatal},
    {"locale", FollowTheLocale},
};

}  // namespace

// The first argument names the scenario, with an argument after a ':' for
// some; a name not in the table leaves the window to run as it is.
int main(int argc, char** argv) {
  const std::string named = argc > 1 ? argv[1] : "";
  const std::size_t colon = named.find(':');
  const std::string name = named.substr(0, colon);
  const std::string argument = colon == std::string::npos ? "" : named.substr(colon + 1);
  const auto* scenario =
      std::find_if(std::begin(kScenarios), std::end(kScenarios), [&name](const Scenario& s) { return s.name == name; });
  // Qt's plugins from this directory only, as on a machine where the
  // others are not installed.
  if (const QByteArray plugins = qgetenv("RAYLITH_TEST_ONLY_PLUGINS"); !plugins.isEmpty()) {
    QCoreApplication::setLibraryPaths({QString::fromLocal8Bit(plugins)});
  }
  const int code = raylith::app::RunRaylith(argc, argv, [scenario, argument](TApplication& app, TForm1& form) {
    QTimer::singleShot(0, &form, [&app, &form, scenario, argument] {
      if (scenario != std::end(kScenarios)) scenario->run(app, form, argument);
    });
  });
  Say("event loop ended");
  return code;
}

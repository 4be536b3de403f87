// One whole action through the real window: a click on "calculate" on the
// offscreen platform, with the parameter list, the gain field and the pump
// labels rewritten and the window's pending work done; and the error report
// of a very long text.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QChartView>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "raylith/app/application.h"
#include "raylith/app/error_dialog.h"
#include "raylith/numeric/extended.h"
#include "raylith/numeric/number_format.h"
#include "raylith/physics/medium_list.h"
#include "raylith/ui/amplifier_window.h"
#include "raylith/ui/bound_events.h"
#include "raylith/ui/main_menu.h"
#include "raylith/ui/morvel_unit1.h"
#include "raylith/ui/qswitch_window.h"

namespace {

// With `repaint` the window's pending work (layout, painting into the
// offscreen backing store) is done inside the timing too.
void Calculate(benchmark::State& state, int medium, bool repaint) {
  raylith::ui::TForm1 form(raylith::MediumList(), raylith::kDecimalPointFormat);
  form.show();
  form.activateWindow();
  if (!QTest::qWaitForWindowActive(&form)) {
    state.SkipWithError("the window never became active");
    return;
  }
  form.ComboBox1->setFocus();
  for (int i = 0; i < medium; ++i) QTest::keyClick(form.ComboBox1, Qt::Key_Down);
  QCoreApplication::processEvents();
  for (auto _ : state) {
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    if (repaint) QCoreApplication::processEvents();
  }
  if (form.ape_Label->text() == "0") state.SkipWithError("the click computed nothing");
}

void Button1ClickFirstMedium(benchmark::State& state) { Calculate(state, 0, false); }
void Button1ClickRuby(benchmark::State& state) { Calculate(state, 4, false); }
void Button1ClickAndRepaint(benchmark::State& state) { Calculate(state, 0, true); }
BENCHMARK(Button1ClickFirstMedium)->Unit(benchmark::kMicrosecond);
BENCHMARK(Button1ClickRuby)->Unit(benchmark::kMicrosecond);
BENCHMARK(Button1ClickAndRepaint)->Unit(benchmark::kMicrosecond);

// The report of a pasted text of a million characters, from the moment it
// is asked for until it has been painted and closed with OK.
void ErrorReportOfAMillionCharacters(benchmark::State& state) {
  raylith::ui::TForm1 form(raylith::MediumList(), raylith::kDecimalPointFormat);
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) {
    state.SkipWithError("the window was never shown");
    return;
  }
  const std::string pasted(1000000, '7');
  const QString text = raylith::app::TApplication::ReportText('"' + pasted + "\" is an invalid float");
  bool painted = false;
  for (auto _ : state) {
    QTimer::singleShot(0, [&painted] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      dialog->repaint();
      painted = true;
      QTest::mouseClick(dialog->findChild<QPushButton*>("OkButton"), Qt::LeftButton);
    });
    raylith::app::ShowErrorDialog("raylith_window_bench", text, &form);
  }
  if (!painted) state.SkipWithError("the report never opened");
}
BENCHMARK(ErrorReportOfAMillionCharacters)->Unit(benchmark::kMillisecond);

// The amplifier window over the main window's Nd:YAG rod (0.6 cm, 2 J) with
// `passes` passes at a transmission of 0.99: one key typed into the input
// energy box (alternately a digit and its deletion), the results, the table
// and the pass plot redone, both plots drawn into an image, and the first
// part of the output-against-input curve, which is what a frame holds; with
// `whole_curve` the timing goes on until the curve is complete.
void AmplifierRecomputation(benchmark::State& state, int passes, bool whole_curve) {
  raylith::ui::TForm1 form(raylith::MediumList(), raylith::kDecimalPointFormat);
  raylith::ui::MainMenu& menu = raylith::ui::MainMenu::AttachTo(form);
  form.show();
  form.activateWindow();
  if (!QTest::qWaitForWindowActive(&form)) {
    state.SkipWithError("the window never became active");
    return;
  }
  form.rd_Edit->setText("0.6");
  form.se_Edit->setText("2");
  QTest::mouseClick(form.Button1, Qt::LeftButton);
  menu.Open(0);
  raylith::ui::AmplifierWindow& amplifier = *menu.Find<raylith::ui::AmplifierWindow>();
  if (!QTest::qWaitForWindowExposed(&amplifier)) {
    state.SkipWithError("the amplifier was never shown");
    return;
  }
  QLineEdit* energy = amplifier.Input(raylith::PulseInput::kInputEnergy);
  QTest::keyClicks(amplifier.Input(raylith::PulseInput::kTransmission), "\b0.99");
  QLineEdit* passes_box = amplifier.Input(raylith::PulseInput::kPasses);
  passes_box->selectAll();
  QTest::keyClicks(passes_box, QString::number(passes));
  energy->setFocus();
  energy->end(false);
  const QList<QChartView*> views = amplifier.findChildren<QChartView*>();
  bool typed = false;
  for (auto _ : state) {
    if (typed)
      QTest::keyClick(energy, Qt::Key_Backspace);
    else
      QTest::keyClick(energy, Qt::Key_5);
    typed = !typed;
    for (QChartView* view : views) benchmark::DoNotOptimize(view->grab());
    while (whole_curve && !amplifier.CurveComplete()) QCoreApplication::processEvents();
  }
  if (amplifier.Screen().passes.size() != static_cast<std::size_t>(passes) || !amplifier.Screen().current)
    state.SkipWithError("the amplifier computed nothing");
  state.counters["curve_points_in_first_part"] = static_cast<double>(amplifier.Screen().curve_points_done);
  amplifier.close();
}

void AmplifierRecomputation1000Passes(benchmark::State& state) { AmplifierRecomputation(state, 1000, false); }
void AmplifierRecomputation1Pass(benchmark::State& state) { AmplifierRecomputation(state, 1, false); }
void AmplifierWholeCurve1000Passes(benchmark::State& state) { AmplifierRecomputation(state, 1000, true); }
BENCHMARK(AmplifierRecomputation1000Passes)->Unit(benchmark::kMillisecond);
BENCHMARK(AmplifierRecomputation1Pass)->Unit(benchmark::kMillisecond);
BENCHMARK(AmplifierWholeCurve1000Passes)->Unit(benchmark::kMillisecond)->Iterations(4);

// The Q-switched laser's window over the main window's Nd:YAG rod (0.6 cm,
// 0.2 J), a 2 % loss and 30 cm: one key typed into the reflectivity box
// (0.5, then 0.55, and back), the results, the curve against the coupler
// (201 pulses), the pulse in time integrated and both plots drawn into an
// image: all of it within a frame.
void QSwitchRecomputation(benchmark::State& state) {
  raylith::ui::TForm1 form(raylith::MediumList(), raylith::kDecimalPointFormat);
  raylith::ui::MainMenu& menu = raylith::ui::MainMenu::AttachTo(form);
  form.show();
  form.activateWindow();
  if (!QTest::qWaitForWindowActive(&form)) {
    state.SkipWithError("the window never became active");
    return;
  }
  form.rd_Edit->setText("0.6");
  form.se_Edit->setText("0.2");
  QTest::mouseClick(form.Button1, Qt::LeftButton);
  menu.Open(1);
  raylith::ui::QSwitchWindow& window = *menu.Find<raylith::ui::QSwitchWindow>();
  if (!QTest::qWaitForWindowExposed(&window)) {
    state.SkipWithError("the Q-switched laser's window was never shown");
    return;
  }
  QLineEdit* reflectivity = window.Input(raylith::ResonatorInput::kReflectivity);
  reflectivity->selectAll();
  QTest::keyClicks(reflectivity, "0.5");
  reflectivity->setFocus();
  reflectivity->end(false);
  const QList<QChartView*> views = window.findChildren<QChartView*>();
  bool typed = false;
  for (auto _ : state) {
    if (typed)
      QTest::keyClick(reflectivity, Qt::Key_Backspace);
    else
      QTest::keyClick(reflectivity, Qt::Key_5);
    typed = !typed;
    for (QChartView* view : views) benchmark::DoNotOptimize(view->grab());
  }
  if (!window.Screen().current || window.Screen().pulse_curve.points.empty())
    state.SkipWithError("the Q-switched laser computed nothing");
  window.close();
}
BENCHMARK(QSwitchRecomputation)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  raylith::EstablishArithmeticMode();
  raylith::app::TApplication application(argc, argv);
  raylith::ui::InstallErrorReport([&application](const std::string& m) { application.HandleException(m); });
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

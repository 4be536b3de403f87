// One whole action through the real window: a click on "calculate" on the
// offscreen platform, with the parameter list, the gain field and the pump
// labels rewritten and the window's pending work done.
#include <QApplication>
#include <QTest>
#include <benchmark/benchmark.h>

#include "app/application.h"
#include "raylith/numeric/extended.h"
#include "ui/bound_events.h"
#include "ui/morvel_unit1.h"

namespace {

// With `repaint` the window's pending work (layout, painting into the
// offscreen backing store) is done inside the timing too.
void Calculate(benchmark::State& state, int medium, bool repaint) {
  raylith::ui::TForm1 form;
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

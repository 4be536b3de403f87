// Raylith as it starts, ended as soon as its window is on the screen: the
// start-up time and peak memory of the real program, for bench/run_window_benchmarks.sh.
#include <QTest>
#include <QTimer>

#include "raylith/app/startup.h"
#include "raylith/ui/morvel_unit1.h"

int main(int argc, char** argv) {
  return raylith::app::RunRaylith(argc, argv, [](raylith::app::TApplication&, raylith::ui::TForm1& form) {
    QTimer::singleShot(0, &form, [&form] {
      (void)QTest::qWaitForWindowExposed(&form);
      form.close();
    });
  });
}

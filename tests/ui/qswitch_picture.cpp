// Takes the picture of the Q-switched laser's window that the README shows:
// the main window's Nd:YAG rod 0.6 cm across storing 0.2 J, typed in and
// entered, the window opened by its shortcut, a resonator of 30 cm losing
// 2 % a round trip with a coupler of R = 0.5. Run it through
// scripts/qswitch-window-picture.
#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "raylith/app/startup.h"
#include "raylith/ui/main_menu.h"
#include "raylith/ui/morvel_unit1.h"
#include "raylith/ui/qswitch_window.h"

namespace {

void TypeAndReturn(QWindow* window, QWidget* box, const QString& text) {
  box->setFocus(Qt::TabFocusReason);
  QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
  for (QChar c : text) QTest::keyClick(window, c.toLatin1());
  QTest::keyClick(window, Qt::Key_Return);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s qswitch.png [pulse-tab.png]\n", argv[0]);
    return 2;
  }
  const QString path = QString::fromLocal8Bit(argv[1]);
  const QString pulse_path = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
  int status = 1;
  raylith::app::RunRaylith(argc, argv, [&](raylith::app::TApplication&, raylith::ui::TForm1& form) {
    QTimer::singleShot(0, &form, [&] {
      if (!QTest::qWaitForWindowActive(&form)) {
        form.close();
        return;
      }
      TypeAndReturn(form.windowHandle(), form.rd_Edit, "0.6");
      TypeAndReturn(form.windowHandle(), form.se_Edit, "0.2");
      QTest::keyClick(form.windowHandle(), Qt::Key_L, Qt::ControlModifier);
      auto* menu = form.findChild<raylith::ui::MainMenu*>();
      raylith::ui::QSwitchWindow* window = menu != nullptr ? menu->Find<raylith::ui::QSwitchWindow>() : nullptr;
      if (window == nullptr || !QTest::qWaitForWindowActive(window)) {
        form.close();
        return;
      }
      QLineEdit* box = window->Input(raylith::ResonatorInput::kReflectivity);
      box->setFocus(Qt::TabFocusReason);
      box->selectAll();
      for (QChar c : QString("0.5")) QTest::keyClick(window->windowHandle(), c.toLatin1());
      window->plots->setCurrentIndex(0);
      QTest::qWait(300);
      bool saved = window->grab().save(path);
      if (!pulse_path.isEmpty()) {
        window->plots->setCurrentIndex(1);
        QTest::qWait(300);
        saved = saved && window->grab().save(pulse_path);
      }
      status = saved ? 0 : 1;
      form.close();
    });
  });
  return status;
}

// Takes the picture of the amplifier window that the README shows: the
// main window's Nd:YAG rod 0.6 cm across storing 0.2 J, typed in and
// entered, the amplifier opened by its shortcut and a 10 mJ pulse sent
// through it in 3 passes with 90 % kept between them, a Gaussian pulse of
// 5 ns against optics that take 1.5 J/cm² at 10 ns, its plot in time on view;
// and the main window with its menu bar, if asked for. Run it through scripts/amplifier-window-picture.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "raylith/app/startup.h"
#include "raylith/ui/amplifier_window.h"
#include "raylith/ui/main_menu.h"
#include "raylith/ui/morvel_unit1.h"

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
    std::fprintf(stderr, "usage: %s amplifier.png [window.png]\n", argv[0]);
    return 2;
  }
  const QString path = QString::fromLocal8Bit(argv[1]);
  const QString main_path = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
  int status = 1;
  raylith::app::RunRaylith(argc, argv, [&](raylith::app::TApplication&, raylith::ui::TForm1& form) {
    QTimer::singleShot(0, &form, [&] {
      if (!QTest::qWaitForWindowActive(&form)) {
        form.close();
        return;
      }
      TypeAndReturn(form.windowHandle(), form.rd_Edit, "0.6");
      TypeAndReturn(form.windowHandle(), form.se_Edit, "0.2");
      QTest::keyClick(form.windowHandle(), Qt::Key_M, Qt::ControlModifier);
      auto* menu = form.findChild<raylith::ui::MainMenu*>();
      raylith::ui::AmplifierWindow* amplifier = menu != nullptr ? menu->Find<raylith::ui::AmplifierWindow>() : nullptr;
      if (amplifier == nullptr || !QTest::qWaitForWindowActive(amplifier)) {
        form.close();
        return;
      }
      const std::pair<raylith::PulseInput, const char*> pulse[] = {{raylith::PulseInput::kInputEnergy, "0.01"},
                                                                   {raylith::PulseInput::kPasses, "3"},
                                                                   {raylith::PulseInput::kTransmission, "0.9"}};
      for (const auto& [input, text] : pulse) {
        QLineEdit* box = amplifier->Input(input);
        box->setFocus(Qt::TabFocusReason);
        box->selectAll();
        for (QChar c : QString(text)) QTest::keyClick(amplifier->windowHandle(), c.toLatin1());
      }
      // The shape chosen from the keyboard, then the widths and the damage.
      QComboBox* shape = amplifier->Choice(raylith::ShapeInput::kPulseShape);
      shape->setFocus(Qt::TabFocusReason);
      QTest::keyClick(amplifier->windowHandle(), Qt::Key_Down);
      const std::pair<raylith::ShapeInput, const char*> shaped[] = {{raylith::ShapeInput::kPulseWidth, "5"},
                                                                    {raylith::ShapeInput::kDamageFluence, "1.5"},
                                                                    {raylith::ShapeInput::kDamageWidth, "10"}};
      for (const auto& [input, text] : shaped) {
        QLineEdit* box = amplifier->Input(input);
        box->setFocus(Qt::TabFocusReason);
        box->selectAll();
        for (QChar c : QString(text)) QTest::keyClick(amplifier->windowHandle(), c.toLatin1());
      }
      amplifier->plots->setCurrentIndex(2);
      // The results in view, down to the damage ratio.
      if (auto* values = amplifier->findChild<QScrollArea*>("ValuesScroll"))
        values->ensureWidgetVisible(amplifier->Result("damage_ratio"));
      while (!amplifier->CurveComplete()) QTest::qWait(20);
      QTest::qWait(300);
      const bool saved = amplifier->grab().save(path) && (main_path.isEmpty() || form.grab().save(main_path));
      status = saved ? 0 : 1;
      form.close();
    });
  });
  return status;
}

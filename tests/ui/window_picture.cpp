// Takes the picture of the window that the README shows: Ruby selected and
// calculated with the initial texts. Run it through scripts/window-picture.
#include <QApplication>
#include <QPixmap>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "raylith/app/startup.h"
#include "raylith/ui/morvel_unit1.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s picture.png\n", argv[0]);
    return 2;
  }
  const QString path = QString::fromLocal8Bit(argv[1]);
  int status = 1;
  raylith::app::RunRaylith(argc, argv, [&](raylith::app::TApplication&, raylith::ui::TForm1& form) {
    QTimer::singleShot(0, &form, [&] {
      if (!QTest::qWaitForWindowExposed(&form)) {
        form.close();
        return;
      }
      form.ComboBox1->setFocus();
      for (int i = 0; i < 4; ++i) QTest::keyClick(form.ComboBox1, Qt::Key_Down);
      QTest::mouseClick(form.Button1, Qt::LeftButton);
      QTest::qWait(200);
      status = form.grab().save(path) ? 0 : 1;
      form.close();
    });
  });
  return status;
}

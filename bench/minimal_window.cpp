// The smallest Qt Widgets program that shows a window, ended as soon as the
// window is on the screen: what Raylith's start-up is measured against.
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.resize(550, 240);
  window.show();
  QTimer::singleShot(0, &window, [&window] {
    (void)QTest::qWaitForWindowExposed(&window);
    window.close();
  });
  return application.exec();
}

#include "app/startup.h"

#include <QMessageLogContext>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/app_icon.h"
#include "app/application.h"
#include "app/qt_locale_source.h"
#include "raylith/numeric/extended.h"
#include "ui/bound_events.h"
#include "ui/morvel_unit1.h"

namespace raylith::app {

namespace {

bool connecting_to_display = false;
QtMessageHandler default_handler = nullptr;

// Without a display Qt gives up with an abort and a core dump; say it in
// one line and end with a failure code instead.
void MessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "raylith: cannot open the window: %s\n", qPrintable(message.section('\n', 0, 0)));
    std::fflush(stderr);
    std::_Exit(1);
  }
  const bool platform_noise = context.category != nullptr && QByteArray(context.category).startsWith("qt.qpa");
  if (connecting_to_display && platform_noise) return;
  default_handler(type, context, message);
}

bool DisplayConfigured() {
#ifdef _WIN32
  return true;  // Windows always has its desktop
#endif
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

}  // namespace

int RunRaylith(int& argc, char** argv, const StartedHook& started) {
  EstablishArithmeticMode();
  LoadNumberFormat(QtLocaleSource());

  if (!DisplayConfigured()) {
    std::fprintf(stderr, "raylith: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n");
    return 1;
  }
  default_handler = qInstallMessageHandler(MessageHandler);
  connecting_to_display = true;
  TApplication application(argc, argv);
  connecting_to_display = false;

  application.setWindowIcon(RaylithIcon());
  // Lets the desktop match the window to its menu entry and that entry's icon.
  QGuiApplication::setDesktopFileName("io.github.raylith.Raylith");
  ui::InstallErrorReport([&application](const std::string& message) { application.HandleException(message); });

  auto window = std::make_unique<ui::TForm1>();
  ui::Form1 = window.get();
  window->setWindowIcon(RaylithIcon());
  window->show();
  window->activateWindow();
  window->ComboBox1->setFocus(Qt::ActiveWindowFocusReason);
  window->ComboBox1->lineEdit()->selectAll();
  if (started) started(application, *window);

  application.exec();
  return 0;
}

}  // namespace raylith::app

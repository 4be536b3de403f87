#include "raylith/app/startup.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform_start.h"
#include "raylith/app/app_icon.h"
#include "raylith/app/application.h"
#include "raylith/app/user_media.h"
#include "raylith/numeric/extended.h"
#include "raylith/qt_platform/qt_locale_source.h"
#include "raylith/ui/bound_events.h"
#include "raylith/ui/main_menu.h"
#include "raylith/ui/morvel_unit1.h"

namespace raylith::app {

int RunRaylith(int& argc, char** argv, const StartedHook& started) {
  EstablishArithmeticMode();
  const NumberFormatSettings number_format = LoadNumberFormat(QtLocaleSource());

  // Without a display Qt would try X11 anyway and end in an abort; a window
  // system the user named is left to Qt, which may need no display at all.
  if (!PlatformChosen(argc, argv) && !DisplayNamed()) {
    std::fprintf(stderr, "raylith: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n");
    return 1;
  }
  BeginPlatformStart(argc, argv);
  TApplication application(argc, argv);

  // Read once for the application and its window: the images are shared.
  const QIcon icon = RaylithIcon();
  application.setWindowIcon(icon);
  // Lets the desktop match the window to its menu entry and that entry's icon.
  QGuiApplication::setDesktopFileName("io.github.raylith.Raylith");
  ui::InstallErrorReport([&application](const std::string& message) { application.HandleException(message); });

  // The list is complete before the window fills its list box from it.
  UserMediaList user_media = ReadUserMedia();
  auto window = std::make_unique<ui::TForm1>(std::move(user_media.media), number_format);
  application.FollowNumberFormat([&window](const NumberFormatSettings& changed) { window->SetNumberFormat(changed); });
  window->setWindowIcon(icon);
  ui::MainMenu::AttachTo(*window);
  window->show();
  // Some window systems (the Linux frame buffer) fail only on the first window.
  EndPlatformStart();
  window->activateWindow();
  window->ComboBox1->setFocus(Qt::ActiveWindowFocusReason);
  window->ComboBox1->lineEdit()->selectAll();
  ReportMediaProblemsOnceShown(application, *window, user_media.problems);
  if (started) started(application, *window);

  application.exec();
  return 0;
}

}  // namespace raylith::app

// The window tests run in this process on Qt's offscreen platform, with the
// program's own application object reporting errors in its real dialog.
#include <gtest/gtest.h>

#include "config_home.h"
#include "raylith/app/application.h"
#include "raylith/numeric/extended.h"
#include "raylith/ui/bound_events.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // An empty configuration of the tests' own, for this process and every
  // program it starts: the developer's media file is never read.
  const raylith::testing::ConfigHome empty_configuration;
  ::testing::InitGoogleTest(&argc, argv);
  raylith::EstablishArithmeticMode();
  raylith::app::TApplication application(argc, argv);
  raylith::ui::InstallErrorReport([&application](const std::string& m) { application.HandleException(m); });
  return RUN_ALL_TESTS();
}

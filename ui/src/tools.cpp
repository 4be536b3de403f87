/*
 * Lists the tools, each a label and Ctrl shortcut paired with a factory that builds its window
 * from the given form's number format.
 */
#include "raylith/ui/tools.h"

#include "raylith/ui/amplifier_window.h"
#include "raylith/ui/morvel_unit1.h"
#include "raylith/ui/qswitch_window.h"

namespace raylith::ui {

std::vector<Tool> Tools() {
  // Each factory returns a new window in a unique_ptr, so the caller owns it.
  return {
      {"&Amplifier…", QKeySequence(Qt::CTRL | Qt::Key_M),
       [](const TForm1& form) { return std::make_unique<AmplifierWindow>(form.NumberFormat()); }},
      // Ctrl+Q quits; L for the laser.
      {"&Q-switched laser…", QKeySequence(Qt::CTRL | Qt::Key_L),
       [](const TForm1& form) { return std::make_unique<QSwitchWindow>(form.NumberFormat()); }},
  };
}

}  // namespace raylith::ui

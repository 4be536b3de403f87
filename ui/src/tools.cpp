#include "raylith/ui/tools.h"

#include "raylith/ui/amplifier_window.h"
#include "raylith/ui/morvel_unit1.h"

namespace raylith::ui {

std::vector<Tool> Tools() {
  return {
      {"&Amplifier…", QKeySequence(Qt::CTRL | Qt::Key_M),
       [](const TForm1& form) { return std::make_unique<AmplifierWindow>(form.NumberFormat()); }},
  };
}

}  // namespace raylith::ui

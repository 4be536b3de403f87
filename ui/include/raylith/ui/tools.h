#pragma once

#include <QKeySequence>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "raylith/ui/tool_window.h"

namespace raylith::ui {

class TForm1;

// A calculation on the main window's rod, as the Tools menu offers it: the
// menu's text, its shortcut and how its window is made.
struct Tool {
  QString menu_text;
  QKeySequence shortcut;
  std::function<std::unique_ptr<ToolWindow>(const TForm1& main_window)> make_window;
};

// The tools in the order of the menu. A new calculation adds its line here.
std::vector<Tool> Tools();

}  // namespace raylith::ui

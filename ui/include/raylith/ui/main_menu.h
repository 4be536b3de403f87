#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

#include "raylith/ui/morvel_unit1.h"
#include "raylith/ui/tools.h"

class QAction;
class QMenuBar;

namespace raylith::ui {

// The texts of the About box: version, licence, the project's address and
// the Qt version the program runs on.
QString AboutText();

// The main window's menu bar and the tool windows it opens. The bar sits
// above the client area, which keeps its 550 × 240 pixels and every control
// its place in it: the controls move down by the bar's height and the
// window grows by as much. The bar never takes the focus, and Alt alone
// does not move the focus to it. Each tool has one window, made when it is
// first opened and handed the main window's rod after every action.
class MainMenu : public QObject {
  Q_OBJECT
 public:
  // Attached to `form`, which owns it, with the Tools menu of `tools`.
  static MainMenu& AttachTo(TForm1& form, std::vector<Tool> tools = Tools());
  ~MainMenu() override;

  QMenuBar* Bar() const { return bar_; }
  int BarHeight() const;
  // The window of the tool at `index` in the menu; null until it is first
  // opened; closing it hides it.
  ToolWindow* Window(std::size_t index) const { return windows_[index].get(); }
  // The first open window of a kind, or null.
  template <class W>
  W* Find() const {
    for (const auto& window : windows_)
      if (auto* found = qobject_cast<W*>(window.get())) return found;
    return nullptr;
  }

  void Open(std::size_t index);
  void ShowAbout();

  QAction* quit = nullptr;
  std::vector<QAction*> tool_actions;  // by index, as the menu lists them
  QAction* about = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  MainMenu(TForm1& form, std::vector<Tool> tools);
  void FollowRod();

  TForm1& form_;
  QMenuBar* bar_;
  std::vector<Tool> tools_;
  std::vector<std::unique_ptr<ToolWindow>> windows_;
};

}  // namespace raylith::ui

#pragma once

#include <QObject>
#include <QString>

#include <memory>

#include "raylith/ui/amplifier_window.h"
#include "raylith/ui/morvel_unit1.h"

class QAction;
class QMenuBar;

namespace raylith::ui {

// The texts of the About box: version, licence, the project's address and
// the Qt version the program runs on.
QString AboutText();

// The main window's menu bar and what it opens. The bar sits above the
// client area, which keeps its 550 × 240 pixels and every control its
// place in it: the controls move down by the bar's height and the window
// grows by as much. The bar never takes the focus, and Alt alone does not
// move the focus to it.
class MainMenu : public QObject {
  Q_OBJECT
 public:
  // Attached to `form`, which owns it.
  static MainMenu& AttachTo(TForm1& form);
  ~MainMenu() override;

  QMenuBar* Bar() const { return bar_; }
  int BarHeight() const;
  // Null until it is first opened; closing it hides it.
  AmplifierWindow* Amplifier() const { return amplifier_.get(); }

  void OpenAmplifier();
  void ShowAbout();

  QAction* quit = nullptr;
  QAction* amplifier = nullptr;
  QAction* about = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit MainMenu(TForm1& form);
  void FollowRod();

  TForm1& form_;
  QMenuBar* bar_;
  std::unique_ptr<AmplifierWindow> amplifier_;
};

}  // namespace raylith::ui

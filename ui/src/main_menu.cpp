#include "raylith/ui/main_menu.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QProxyStyle>

namespace raylith::ui {

namespace {

// Alt alone would move the focus to the menu bar, out of an edit box the
// user is typing in; Alt with a menu's letter still opens that menu.
class NoAltFocusStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returned) const override {
    if (hint == QStyle::SH_MenuBar_AltKeyNavigation) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returned);
  }
};

}  // namespace

QString AboutText() {
  return QString(
             "Raylith %1\n\n"
             "The laser rod's stored energy, gain and pump, and what a pulse takes out of it.\n\n"
             "MIT License, Copyright (c) 2026 The Raylith developers\n"
             "https://github.com/raylith/raylith\n\n"
             "Qt %2")
      .arg(RAYLITH_VERSION, qVersion());
}

MainMenu& MainMenu::AttachTo(TForm1& form, std::vector<Tool> tools) { return *new MainMenu(form, std::move(tools)); }

MainMenu::MainMenu(TForm1& form, std::vector<Tool> tools)
    : QObject(&form), form_(form), bar_(new QMenuBar(&form)), tools_(std::move(tools)) {
  setObjectName("MainMenu");
  bar_->setObjectName("MenuBar");
  auto* style = new NoAltFocusStyle;
  style->setParent(bar_);
  bar_->setStyle(style);
  QMenu* file = bar_->addMenu("&File");
  quit = file->addAction("&Quit", &form, &QWidget::close);
  // The platform's own keys for quitting; where it has none (Windows),
  // Ctrl+Q as everywhere else.
  QList<QKeySequence> quit_keys = QKeySequence::keyBindings(QKeySequence::Quit);
  if (quit_keys.isEmpty()) quit_keys = {QKeySequence(Qt::CTRL | Qt::Key_Q)};
  quit->setShortcuts(quit_keys);
  QMenu* tools_menu = bar_->addMenu("&Tools");
  windows_.resize(tools_.size());
  for (std::size_t i = 0; i < tools_.size(); ++i)
    tool_actions.push_back(
        tools_menu->addAction(tools_[i].menu_text, tools_[i].shortcut, this, [this, i] { Open(i); }));
  QMenu* help = bar_->addMenu("&Help");
  about = help->addAction("&About Raylith", this, &MainMenu::ShowAbout);

  // The client area moves down under the bar, whole.
  const int height = BarHeight();
  for (QWidget* child : form.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (child != bar_) child->move(child->pos() + QPoint(0, height));
  bar_->setGeometry(0, 0, form.width(), height);
  bar_->show();
  form.resize(form.width(), form.height() + height);
  form.installEventFilter(this);
  form.OnActionDone = [this] { FollowRod(); };
}

MainMenu::~MainMenu() = default;

int MainMenu::BarHeight() const { return bar_->sizeHint().height(); }

bool MainMenu::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &form_) {
    if (event->type() == QEvent::Resize) bar_->resize(form_.width(), BarHeight());
    // The tools go with the main window.
    if (event->type() == QEvent::Close)
      for (const auto& window : windows_)
        if (window) window->close();
  }
  return QObject::eventFilter(watched, event);
}

void MainMenu::FollowRod() {
  // A hidden window catches up when it is opened again.
  const ToolRod rod = form_.RodForTools();
  for (const auto& window : windows_)
    if (window && window->isVisible()) window->FollowRod(rod);
}

void MainMenu::Open(std::size_t index) {
  std::unique_ptr<ToolWindow>& window = windows_[index];
  const bool first = !window;
  if (first) {
    window = tools_[index].make_window(form_);
    window->setWindowIcon(form_.windowIcon());
    // Quitting from the keyboard works from every window.
    window->addAction(quit);
  }
  window->FollowRod(form_.RodForTools());
  if (first) window->PlaceBesideWindow(form_);
  window->show();
  window->raise();
  window->activateWindow();
}

void MainMenu::ShowAbout() { QMessageBox::about(&form_, "About Raylith", AboutText()); }

}  // namespace raylith::ui

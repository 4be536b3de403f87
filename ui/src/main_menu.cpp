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

MainMenu& MainMenu::AttachTo(TForm1& form) { return *new MainMenu(form); }

MainMenu::MainMenu(TForm1& form) : QObject(&form), form_(form), bar_(new QMenuBar(&form)) {
  setObjectName("MainMenu");
  bar_->setObjectName("MenuBar");
  auto* style = new NoAltFocusStyle;
  style->setParent(bar_);
  bar_->setStyle(style);
  QMenu* file = bar_->addMenu("&File");
  quit = file->addAction("&Quit", QKeySequence(Qt::CTRL | Qt::Key_Q), &form, &QWidget::close);
  QMenu* tools = bar_->addMenu("&Tools");
  amplifier = tools->addAction("&Amplifier…", QKeySequence(Qt::CTRL | Qt::Key_M), this, &MainMenu::OpenAmplifier);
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
    // The amplifier goes with the main window.
    if (event->type() == QEvent::Close && amplifier_) amplifier_->close();
  }
  return QObject::eventFilter(watched, event);
}

void MainMenu::FollowRod() {
  // A hidden amplifier catches up when it is opened again.
  if (amplifier_ && amplifier_->isVisible())
    amplifier_->FollowRod(form_.Screen(), form_.RodComputed(), form_.RodFailure());
}

void MainMenu::OpenAmplifier() {
  if (!amplifier_) {
    amplifier_ = std::make_unique<AmplifierWindow>(form_.NumberFormat());
    amplifier_->setWindowIcon(form_.windowIcon());
  }
  amplifier_->FollowRod(form_.Screen(), form_.RodComputed(), form_.RodFailure());
  amplifier_->show();
  amplifier_->raise();
  amplifier_->activateWindow();
}

void MainMenu::ShowAbout() { QMessageBox::about(&form_, "About Raylith", AboutText()); }

}  // namespace raylith::ui

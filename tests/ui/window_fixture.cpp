#include "window_fixture.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace raylith::testing {

DialogAnswerer::DialogAnswerer(DialogAnswer answer, int poll_ms) : answer_(answer) {
  timer_.setInterval(poll_ms);
  QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
  timer_.start();
}

DialogAnswerer::~DialogAnswerer() { timer_.stop(); }

void DialogAnswerer::Poll() {
  auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
  if (dialog == nullptr || !dialog->isVisible() || dialog->objectName() != "ErrorDialog") return;
  DialogSeen seen;
  seen.title = dialog->windowTitle();
  if (auto* text = dialog->findChild<QLabel*>("ErrorText")) seen.text = text->text();
  if (auto* icon = dialog->findChild<QLabel*>("ErrorIcon")) {
    const int extent = dialog->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, dialog);
    const QImage expected =
        dialog->style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, dialog).pixmap(extent, extent).toImage();
    seen.has_error_icon = !expected.isNull() && icon->pixmap().toImage() == expected;
  }
  QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
  std::sort(buttons.begin(), buttons.end(), [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
  for (QPushButton* b : buttons) {
    seen.buttons << b->text();
    if (b->isDefault()) seen.default_button = b->text();
  }
  seen_.push_back(seen);
  switch (answer_) {
    case DialogAnswer::kOk: QTest::mouseClick(dialog->findChild<QPushButton*>("OkButton"), Qt::LeftButton); break;
    case DialogAnswer::kEscape: QTest::keyClick(dialog, Qt::Key_Escape); break;
    case DialogAnswer::kCloseBox: dialog->close(); break;
    case DialogAnswer::kEnter: QTest::keyClick(dialog->focusWidget(), Qt::Key_Return); break;
  }
}

void WindowTest::SetUp() {
  NumberFormat = NumberFormatSettings{'.', ','};
  ActiveMedium = ActiveMediumValues{};
  RodValues = RodState{};
  form_ = std::make_unique<ui::TForm1>();
  ui::Form1 = form_.get();
  Spy(W().ComboBox1->OnChange, "ComboBox1.Change");
  Spy(W().rd_Edit->OnEditingDone, "rd_Edit.EditingDone");
  Spy(W().rs_Edit->OnEditingDone, "rs_Edit.EditingDone");
  Spy(W().se_Edit->OnEditingDone, "se_Edit.EditingDone");
  Spy(W().full_Gain_Edit->OnEditingDone, "full_Gain_Edit.EditingDone");
  Spy(W().full_Gain_Edit->OnEnter, "full_Gain_Edit.Enter");
  Spy(W().length_Edit->OnEditingDone, "length_Edit.EditingDone");
  Spy(W().length_Edit->OnEnter, "length_Edit.Enter");
  Spy(W().Button1->OnClick, "Button1.Click");
  form_->show();
  form_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  W().ComboBox1->setFocus(Qt::ActiveWindowFocusReason);
  ASSERT_EQ(Focused(), W().ComboBox1);
  log_.clear();
}

void WindowTest::TearDown() {
  form_.reset();
  QApplication::processEvents();
}

void WindowTest::Spy(ui::EventHandler& handler, std::string name) {
  handler = [this, name, real = handler](QObject* sender) {
    log_.push_back(name);
    real(sender);
  };
}

std::vector<std::string> WindowTest::TakeLog() {
  std::vector<std::string> taken;
  taken.swap(log_);
  return taken;
}

void WindowTest::ClickOn(QWidget* widget, Qt::MouseButton button) {
  QTest::mouseClick(widget, button, Qt::NoModifier, QPoint(4, widget->height() / 2));
}

void WindowTest::Key(int key, Qt::KeyboardModifiers modifiers) {
  QWidget* target = Focused();
  ASSERT_NE(target, nullptr);
  QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
}

void WindowTest::TypeInto(ui::TEdit* edit, const QString& text) {
  edit->selectAll();
  if (text.isEmpty())
    QTest::keyClick(edit, Qt::Key_Delete);
  else
    QTest::keyClicks(edit, text);
}

QStringList WindowTest::ListLines() const {
  QStringList lines;
  for (int i = 0; i < form_->ListBox1->count(); ++i) lines << form_->ListBox1->item(i)->text();
  return lines;
}

}  // namespace raylith::testing

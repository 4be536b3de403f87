#include "window_fixture.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QWindow>
#include <optional>

namespace raylith::testing {

QWindow* WindowOf(QWidget* widget) { return widget->window()->windowHandle(); }

QPoint PointIn(QWidget* widget, QPoint local) { return widget->mapTo(widget->window(), local); }
QPoint PointIn(QWidget* widget) { return PointIn(widget, QPoint(4, widget->height() / 2)); }

namespace {

// The press of a click whose release has not been sent yet: a report that
// opens during the press runs its own loop before the press returns.
struct PendingPress {
  QPointer<QWindow> window;
  Qt::MouseButton button;
  QPoint at;
};
std::optional<PendingPress> pending_press;

void LetGoOfPendingPress() {
  if (!pending_press) return;
  const PendingPress press = *pending_press;
  pending_press.reset();
  if (press.window) QTest::mouseRelease(press.window, press.button, Qt::NoModifier, press.at);
}

}  // namespace

void ClickAt(QWidget* widget, Qt::MouseButton button, QPoint local) {
  pending_press = PendingPress{WindowOf(widget), button, PointIn(widget, local)};
  QTest::mousePress(pending_press->window, button, Qt::NoModifier, pending_press->at);
  LetGoOfPendingPress();
}

void TypeKeys(QWindow* window, const QString& text) {
  for (const QChar c : text) QTest::keyClick(window, c.toLatin1());
}

namespace {

QWindow* KeyboardWindow() {
  QWidget* const focused = QApplication::focusWidget();
  return focused != nullptr ? focused->window()->windowHandle() : QGuiApplication::focusWindow();
}

}  // namespace

DialogAnswerer::DialogAnswerer(DialogAnswer answer, int poll_ms) : answer_(answer) {
  timer_.setInterval(poll_ms);
  QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
  timer_.start();
}

DialogAnswerer::~DialogAnswerer() { timer_.stop(); }

void DialogAnswerer::Poll() {
  auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
  if (dialog == nullptr || !dialog->isVisible()) return;
  // The error report, or the notice that reports what the user should know.
  QString kind;
  if (dialog->objectName() == "ErrorDialog")
    kind = "Error";
  else if (dialog->objectName() == "NoticeDialog")
    kind = "Notice";
  else
    return;
  // A user answers a dialog once it is on screen and has the keyboard, and
  // lets go of the button whose press opened it first.
  if (QApplication::activeWindow() != dialog || !dialog->windowHandle()->isExposed()) return;
  LetGoOfPendingPress();
  DialogSeen seen;
  seen.kind = kind;
  seen.title = dialog->windowTitle();
  seen.hints = dialog->windowHandle()->flags();
  seen.modality = dialog->windowHandle()->modality();
  seen.transient_parent = dialog->windowHandle()->transientParent();
  // A caption, or for a text too long for one a scrolling view, which
  // carries the text uncut as its name.
  if (auto* text = dialog->findChild<QLabel*>(kind + "Text"))
    seen.text = text->text();
  else if (auto* view = dialog->findChild<QPlainTextEdit*>(kind + "Text"))
    seen.text = view->accessibleName();
  if (auto* icon = dialog->findChild<QLabel*>(kind + "Icon")) {
    const int extent = dialog->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, dialog);
    auto shows = [&](QStyle::StandardPixmap standard) {
      const QImage expected = dialog->style()->standardIcon(standard, nullptr, dialog).pixmap(extent, extent).toImage();
      return !expected.isNull() && icon->pixmap().toImage() == expected;
    };
    seen.has_error_icon = shows(QStyle::SP_MessageBoxCritical);
    seen.has_warning_icon = shows(QStyle::SP_MessageBoxWarning);
  }
  QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
  std::sort(buttons.begin(), buttons.end(), [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
  for (QPushButton* b : buttons) {
    seen.buttons << b->text();
    if (b->isDefault()) seen.default_button = b->text();
  }
  seen_.push_back(seen);
  switch (answer_) {
    case DialogAnswer::kOk: {
      QPushButton* const ok = dialog->findChild<QPushButton*>("OkButton");
      ClickAt(ok, Qt::LeftButton, ok->rect().center());
      break;
    }
    case DialogAnswer::kEscape: QTest::keyClick(dialog->windowHandle(), Qt::Key_Escape); break;
    case DialogAnswer::kCloseBox: dialog->close(); break;
    case DialogAnswer::kEnter: QTest::keyClick(dialog->windowHandle(), Qt::Key_Return); break;
  }
}

void WindowTest::SetUp() {
  form_ = std::make_unique<ui::TForm1>(media_, number_format_);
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
  ClickAt(widget, button, QPoint(4, widget->height() / 2));
}

void WindowTest::Key(int key, Qt::KeyboardModifiers modifiers) {
  ASSERT_NE(Focused(), nullptr);
  QTest::keyClick(KeyboardWindow(), static_cast<Qt::Key>(key), modifiers);
}

void WindowTest::TypeInto(ui::TEdit* edit, const QString& text) {
  // Typing replaces the box's text and raises none of its events; where the
  // box is not the focused one, the keys reach it as if it were, and the
  // focus goes back without a user's focus move.
  QWidget* const focused = Focused();
  if (focused != edit) edit->setFocus(Qt::OtherFocusReason);
  edit->selectAll();
  QWindow* const window = KeyboardWindow();
  if (text.isEmpty()) QTest::keyClick(window, Qt::Key_Delete);
  TypeKeys(window, text);
  if (focused != edit && focused != nullptr) focused->setFocus(Qt::OtherFocusReason);
}

QStringList WindowTest::ListLines() const {
  QStringList lines;
  for (int i = 0; i < form_->ListBox1->count(); ++i) lines << form_->ListBox1->item(i)->text();
  return lines;
}

}  // namespace raylith::testing

#include "raylith/ui/controls.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWheelEvent>
#include <algorithm>
#include <limits>

namespace raylith::ui {

namespace {

bool IsReturn(const QKeyEvent* event) { return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter; }

// Focus moves that a user makes inside the window. Moves caused by the
// window being (de)activated, a popup or a dialog are not among them.
bool IsUserFocusMove(Qt::FocusReason reason) {
  return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason ||
         reason == Qt::ShortcutFocusReason;
}

// Texts have no length limit of their own (Qt would stop at 32767).
constexpr int kNoLengthLimit = std::numeric_limits<int>::max();

constexpr Qt::KeyboardModifiers kClickBlockingModifiers = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

}  // namespace

// ---- TEdit

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
  setMaxLength(kNoLengthLimit);
  connect(this, &QLineEdit::textChanged, this, [this] { ShowWholeTextWhenClipped(); });
}

void TEdit::ShowWholeTextWhenClipped() {
  QStyleOptionFrame option;
  initStyleOption(&option);
  const QRect contents =
      style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
  // QLineEdit keeps this much space on either side of the text.
  constexpr int kLineEditTextMargin = 2;
  // Far longer than any box is wide: measuring a pasted text of millions
  // of characters would stall every keystroke.
  constexpr qsizetype kNeverFits = 4096;
  const bool clipped = text().size() > kNeverFits ||
                       fontMetrics().horizontalAdvance(text()) > contents.width() - 2 * kLineEditTextMargin;
  const QString tip = clipped ? text() : QString();
  if (toolTip() != tip) setToolTip(tip);
}

void TEdit::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  ShowWholeTextWhenClipped();
}

void TEdit::changeEvent(QEvent* event) {
  QLineEdit::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) ShowWholeTextWhenClipped();
}

void TEdit::keyPressEvent(QKeyEvent* event) {
  // Editing is done at the release of Return; its press only arms it.
  if (IsReturn(event)) {
    event->accept();
    if (!event->isAutoRepeat()) return_pressed_here_ = true;
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void TEdit::keyReleaseEvent(QKeyEvent* event) {
  if (IsReturn(event)) {
    event->accept();
    if (event->isAutoRepeat()) return;
    const bool done = return_pressed_here_;
    return_pressed_here_ = false;
    if (done && RaiseEditingDone()) selectAll();
    return;
  }
  QLineEdit::keyReleaseEvent(event);
}

void TEdit::focusOutEvent(QFocusEvent* event) {
  return_pressed_here_ = false;
  QLineEdit::focusOutEvent(event);
  const QWidget* next = QApplication::focusWidget();
  if (IsUserFocusMove(event->reason()) && next != nullptr && next != this && next->window() == window() &&
      window()->isActiveWindow())
    RaiseEditingDone();
}

void TEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  if (IsUserFocusMove(event->reason())) RaiseEvent(OnEnter, this);
}

// ---- TLabel

TLabel::TLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
  setTextFormat(Qt::PlainText);
  setFocusPolicy(Qt::NoFocus);
  // The captions were laid out in Segoe UI, the face Windows gives a window;
  // elsewhere the first installed of the others stands in for it.
  QFont own = font();
  own.setFamilies({"Segoe UI", "Liberation Sans", "Arial", "Helvetica", own.family()});
  own.setPixelSize(17);
  setFont(own);
  adjustSize();
}

void TLabel::SetCaption(const QString& caption) {
  setText(caption);
  adjustSize();
  UpdateClippedToolTip();
}

void TLabel::ShowWholeCaptionWhenClipped() {
  tool_tip_when_clipped_ = true;
  // The window's width decides what is cut off.
  if (parentWidget() != nullptr) parentWidget()->installEventFilter(this);
  UpdateClippedToolTip();
}

void TLabel::UpdateClippedToolTip() {
  if (!tool_tip_when_clipped_) return;
  const bool clipped = parentWidget() != nullptr && geometry().right() >= parentWidget()->width();
  const QString tip = clipped ? text() : QString();
  if (toolTip() != tip) setToolTip(tip);
}

bool TLabel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) UpdateClippedToolTip();
  return QLabel::eventFilter(watched, event);
}

namespace {
// A press on a label finishes the editing in the focused edit box, which
// keeps the focus.
void FinishEditingOf(QWidget* window) {
  if (auto* edit = qobject_cast<TEdit*>(window->focusWidget())) edit->RaiseEditingDone();
}
}  // namespace

// Qt delivers the second press of a double click here as a press of its own,
// before the double-click event, which a label ignores: a double click
// finishes the editing once per press.
void TLabel::mousePressEvent(QMouseEvent* event) {
  FinishEditingOf(window());
  QLabel::mousePressEvent(event);
}

// ---- TComboBox

TComboBox::TComboBox(QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  lineEdit()->setMaxLength(kNoLengthLimit);
  setInsertPolicy(QComboBox::NoInsert);
  setCompleter(nullptr);
  setMaxVisibleItems(8);
  // Qt would pick the item whose text was typed when Return is pressed or
  // the focus leaves; here only the list and the arrow keys pick items.
  disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
  disconnect(lineEdit(), &QLineEdit::returnPressed, this, nullptr);
  connect(this, &QComboBox::activated, this, [this](int) { Picked(); });
  connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString&) {
    if (!view()->isVisible()) text_edited_ = true;
    RaiseEvent(OnChange, this);
  });
  view()->installEventFilter(this);
}

void TComboBox::Picked() {
  text_edited_ = false;
  RaiseEvent(OnChange, this);
}

void TComboBox::StepInOpenList(int step) {
  const int from = view()->currentIndex().isValid() ? view()->currentIndex().row() : currentIndex();
  const int to = std::clamp(from + step, 0, count() - 1);
  if (to == from && !text_edited_) return;
  view()->setCurrentIndex(model()->index(to, modelColumn()));
  setCurrentIndex(to);
  Picked();
}

void TComboBox::SelectTypedItem(int index) {
  QLineEdit* const edit = lineEdit();
  const QString typed = edit->text();
  const int caret = edit->cursorPosition();
  setCurrentIndex(index);
  // Qt writes the item's text into the box; the user is still typing.
  if (edit->text() != typed) {
    edit->setText(typed);
    edit->setCursorPosition(caret);
  }
  text_edited_ = false;
}

void TComboBox::ShowSelectedItemText() {
  const int index = currentIndex();
  if (index < 0) return;
  if (const QString own = itemText(index); lineEdit()->text() != own) lineEdit()->setText(own);
}

bool TComboBox::eventFilter(QObject* watched, QEvent* event) {
  // With the list dropped down the arrow keys select, as they do with it closed.
  if (watched == view() && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && !(key->modifiers() & Qt::AltModifier)) {
      StepInOpenList(key->key() == Qt::Key_Up ? -1 : 1);
      return true;
    }
  }
  return QComboBox::eventFilter(watched, event);
}

void TComboBox::keyPressEvent(QKeyEvent* event) {
  if (IsReturn(event)) {
    event->accept();
    // Return picks nothing, but a typed text that selected an item is done.
    if (!text_edited_) ShowSelectedItemText();
    return;
  }
  QComboBox::keyPressEvent(event);
}

void TComboBox::focusOutEvent(QFocusEvent* event) {
  QComboBox::focusOutEvent(event);
  if (!text_edited_ && IsUserFocusMove(event->reason())) ShowSelectedItemText();
}

void TComboBox::wheelEvent(QWheelEvent* event) {
  // The wheel changes the selection only of a focused box, as the keys do.
  if (!hasFocus()) {
    event->ignore();
    return;
  }
  QComboBox::wheelEvent(event);
}

// ---- TListBox

TListBox::TListBox(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSortingEnabled(false);
}

// ---- TButton

TButton::TButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
  setAutoDefault(false);
  setDefault(false);
  connect(this, &QPushButton::clicked, this, [this] { RaiseEvent(OnClick, this); });
}

void TButton::keyPressEvent(QKeyEvent* event) {
  if (IsReturn(event)) {
    event->accept();
    if (!event->isAutoRepeat()) return_pressed_here_ = !(event->modifiers() & kClickBlockingModifiers);
    return;
  }
  QPushButton::keyPressEvent(event);
}

void TButton::keyReleaseEvent(QKeyEvent* event) {
  if (IsReturn(event)) {
    event->accept();
    if (event->isAutoRepeat()) return;
    const bool click = return_pressed_here_ && !(event->modifiers() & kClickBlockingModifiers);
    return_pressed_here_ = false;
    if (click) RaiseEvent(OnClick, this);
    return;
  }
  QPushButton::keyReleaseEvent(event);
}

void TButton::focusOutEvent(QFocusEvent* event) {
  return_pressed_here_ = false;
  QPushButton::focusOutEvent(event);
}

}  // namespace raylith::ui

#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "raylith/ui/bound_events.h"

namespace raylith::ui {

// The controls of the window. Each raises its bound events exactly when a
// user's gesture calls for them, never when the program changes it.

// An edit box. EditingDone: Return pressed and released in it; the focus leaving it for
// another control of the active window (Tab, Shift+Tab, a mouse press);
// a mouse press on a label of the window while it has the focus (raised by
// the label). Enter: the focus coming to it from another control.
class TEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TEdit(QWidget* parent);
  QString Text() const { return text(); }
  // Like a native edit box, a new text is shown from its start.
  void SetText(const QString& text) {
    setText(text);
    setCursorPosition(0);
  }

  EventHandler OnEditingDone;
  EventHandler OnEnter;

  bool RaiseEditingDone() { return RaiseEvent(OnEditingDone, this); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // The box keeps its designed width; a text too long for it is shown
  // whole in the tool tip, which screen readers read as its description.
  void ShowWholeTextWhenClipped();

  // Only a Return whose press came here too finishes editing: the release
  // of a Return that answered a dialog must not start an action.
  bool return_pressed_here_ = false;
};

// A caption. It never takes the focus, sizes itself to its caption, and
// reports a mouse press so that the focused edit box can finish editing.
class TLabel : public QLabel {
  Q_OBJECT
 public:
  TLabel(const QString& caption, QWidget* parent);
  void SetCaption(const QString& caption);

  // For a label that shows a value: a caption that runs past the window's
  // edge is shown whole in the tool tip.
  void ShowWholeCaptionWhenClipped();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void UpdateClippedToolTip();
  bool tool_tip_when_clipped_ = false;
};

// The editable drop-down list of media. Change: the user picked another
// item (click, Up/Down with the list open or closed) or edited the text.
// After a text edit with the list closed no item is selected, until the
// handler of the change selects the item that the text names.
class TComboBox : public QComboBox {
  Q_OBJECT
 public:
  explicit TComboBox(QWidget* parent);
  // The selected item, or -1 while none is.
  int ItemIndex() const { return text_edited_ ? -1 : currentIndex(); }

  // Selects the item at `index`, whose text the user typed, as picking it
  // would, and raises nothing. The typed text stays while the user edits it;
  // once the editing is done (Return, the focus leaving for another
  // control) the box shows the item's own text.
  void SelectTypedItem(int index);

  EventHandler OnChange;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void Picked();
  void StepInOpenList(int step);
  void ShowSelectedItemText();
  bool text_edited_ = false;
};

class TListBox : public QListWidget {
  Q_OBJECT
 public:
  explicit TListBox(QWidget* parent);
};

// The push button. Click: left press and release on it; Space released
// while it has the focus; Return released when its press also came here
// and no Shift, Ctrl or Alt is held.
class TButton : public QPushButton {
  Q_OBJECT
 public:
  TButton(const QString& caption, QWidget* parent);

  EventHandler OnClick;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // Return clicks only when its press came here too, without modifiers.
  bool return_pressed_here_ = false;
};

}  // namespace raylith::ui

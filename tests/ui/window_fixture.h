#pragma once

#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "raylith/numeric/number_format.h"
#include "raylith/physics/active_medium.h"
#include "raylith/physics/gain_relations.h"
#include "raylith/ui/morvel_unit1.h"

namespace raylith::testing {

// Input goes to a top-level window through the platform layer, as a
// user's does, so that Qt's own routing (focus, grabs, modality, popups)
// decides which widget gets it.
QWindow* WindowOf(QWidget* widget);
// A point inside the control (by default near its left edge, halfway
// down), in the coordinates of its top-level window.
QPoint PointIn(QWidget* widget, QPoint local);
QPoint PointIn(QWidget* widget);
void ClickAt(QWidget* widget, Qt::MouseButton button, QPoint local);
// Each character as a key typed into the window's focused control.
void TypeKeys(QWindow* window, const QString& text);

// What one error dialog (or notice) showed, and how the test answered it.
struct DialogSeen {
  QString kind;  // "Error" or "Notice"
  QString title;
  QString text;
  QStringList buttons;  // in their order on screen
  QString default_button;
  bool has_error_icon = false;
  bool has_warning_icon = false;
  // What the window system is told about it.
  Qt::WindowFlags hints;
  Qt::WindowModality modality = Qt::NonModal;
  QWindow* transient_parent = nullptr;
};

enum class DialogAnswer { kOk, kEscape, kCloseBox, kEnter };

// Answers the next error dialog or notice as soon as it is open and
// remembers what it showed. The dialog is modal, so the test code waits
// inside its loop.
class DialogAnswerer {
 public:
  explicit DialogAnswerer(DialogAnswer answer = DialogAnswer::kOk, int poll_ms = 5);
  ~DialogAnswerer();
  const std::vector<DialogSeen>& Seen() const { return seen_; }

 private:
  void Poll();
  DialogAnswer answer_;
  QTimer timer_;
  std::vector<DialogSeen> seen_;
};

// A fresh window per test, shown and active, with every bound event logged
// on its way to the real handler: "rd_Edit.EditingDone", "Button1.Click"...
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  ui::TForm1& W() { return *form_; }
  std::vector<std::string> TakeLog();

  // User gestures.
  void ClickOn(QWidget* widget, Qt::MouseButton button = Qt::LeftButton);
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);  // to the focused control
  void TypeInto(ui::TEdit* edit, const QString& text);  // replaces its text, as a user would by selecting and typing
  void Tab() { Key(Qt::Key_Tab); }
  void BackTab() { Key(Qt::Key_Backtab, Qt::ShiftModifier); }
  void FocusByMouse(QWidget* widget) { ClickOn(widget); }
  QWidget* Focused() const { return QApplication::focusWidget(); }
  QStringList ListLines() const;

 private:
  void Spy(ui::EventHandler& handler, std::string name);

  std::unique_ptr<ui::TForm1> form_;
  std::vector<std::string> log_;

 protected:
  // What the window is made with; a fixture may set them before SetUp.
  MediumList media_;
  NumberFormatSettings number_format_ = kDecimalPointFormat;
};

}  // namespace raylith::testing

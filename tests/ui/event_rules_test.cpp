/*
 * Checks when and in what order the window's handlers run, using the log that TakeLog returns and
 * then empties. The handlers covered are EditingDone and Enter for edit boxes, Change for the
 * combo box and Click for Button1. Keys and mouse presses go through QTest to the widgets'
 * windows, so focus moves as it would for a user. TabFrom places the focus directly and reports
 * where a single Tab or Shift+Tab lands, which lets the tab-order test walk the order in both
 * directions. Most tests first clear the log so that only the step under test is compared.
 */
#include <QAbstractItemView>
#include <QLineEdit>

#include "window_fixture.h"

namespace raylith::testing {
namespace {

using Log = std::vector<std::string>;
using EventRules = WindowTest;

TEST_F(EventRules, ReturnReleaseFinishesEditingEveryTimeAndSelectsTheText) {
  FocusByMouse(W().rd_Edit);
  // Discards whatever the focus change logged, so that only the two Returns are compared.
  TakeLog();
  Key(Qt::Key_Return);
  Key(Qt::Key_Return);
  EXPECT_EQ(TakeLog(), (Log{"rd_Edit.EditingDone", "rd_Edit.EditingDone"}));
  // Return also selects the whole text, so the next typing replaces it.
  EXPECT_EQ(W().rd_Edit->selectedText(), W().rd_Edit->text());
  // Modifiers are not looked at.
  Key(Qt::Key_Return, Qt::ShiftModifier);
  Key(Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(TakeLog(), (Log{"rd_Edit.EditingDone", "rd_Edit.EditingDone"}));
}

TEST_F(EventRules, ReturnPressAloneDoesNothing) {
  FocusByMouse(W().rd_Edit);
  TakeLog();
  // Only the press is sent here, and EditingDone waits for the release.
  QTest::keyPress(WindowOf(W().rd_Edit), Qt::Key_Return);
  EXPECT_TRUE(TakeLog().empty());
  QTest::keyRelease(WindowOf(W().rd_Edit), Qt::Key_Return);
  EXPECT_EQ(TakeLog(), (Log{"rd_Edit.EditingDone"}));
}

TEST_F(EventRules, TabAndShiftTabLeaveBeforeTheNextControlIsEntered) {
  FocusByMouse(W().se_Edit);
  TakeLog();
  Tab();
  EXPECT_EQ(Focused(), W().full_Gain_Edit);
  EXPECT_EQ(TakeLog(), (Log{"se_Edit.EditingDone", "full_Gain_Edit.Enter"}));
  EXPECT_EQ(W().full_Gain_Edit->selectedText(), W().full_Gain_Edit->text());  // entered by the keyboard
  BackTab();
  EXPECT_EQ(Focused(), W().se_Edit);
  // No Enter is logged for se_Edit. In this file only full_Gain_Edit and length_Edit ever log one.
  EXPECT_EQ(TakeLog(), (Log{"full_Gain_Edit.EditingDone"}));
}

TEST_F(EventRules, MousePressOnAnotherControlFinishesEditing) {
  FocusByMouse(W().rd_Edit);
  EXPECT_TRUE(TakeLog().empty());  // coming from the combo box: nothing to finish, no enter handler
  // A press on the list box takes the focus from rd_Edit and finishes its editing.
  FocusByMouse(W().ListBox1);
  EXPECT_EQ(TakeLog(), (Log{"rd_Edit.EditingDone"}));
  FocusByMouse(W().full_Gain_Edit);
  EXPECT_EQ(TakeLog(), (Log{"full_Gain_Edit.Enter"}));
  FocusByMouse(W().ComboBox1);
  EXPECT_EQ(TakeLog(), (Log{"full_Gain_Edit.EditingDone"}));
}

TEST_F(EventRules, MousePressOnALabelFinishesEditingAndKeepsTheFocus) {
  FocusByMouse(W().rd_Edit);
  TakeLog();
  ClickOn(W().Label1);
  ClickOn(W().Label7, Qt::RightButton);
  // The right and middle buttons count as well as the left.
  ClickOn(W().ape_Label, Qt::MiddleButton);
  EXPECT_EQ(TakeLog(), (Log{"rd_Edit.EditingDone", "rd_Edit.EditingDone", "rd_Edit.EditingDone"}));
  EXPECT_EQ(Focused(), W().rd_Edit);
  // Each press of a double click counts.
  QTest::mouseDClick(WindowOf(W().Label2), Qt::LeftButton, Qt::NoModifier, PointIn(W().Label2));
  EXPECT_EQ(TakeLog(), (Log{"rd_Edit.EditingDone", "rd_Edit.EditingDone"}));
}

TEST_F(EventRules, PressesThatFinishNothing) {
  // A label while the combo box has the focus, and the empty window area.
  ClickOn(W().Label1);
  FocusByMouse(W().rd_Edit);
  TakeLog();
  // A press on the bare window area, away from every control, finishes nothing and leaves the
  // focus where it was.
  QTest::mouseClick(WindowOf(&W()), Qt::LeftButton, Qt::NoModifier, QPoint(300, 230));
  EXPECT_TRUE(TakeLog().empty());
  EXPECT_EQ(Focused(), W().rd_Edit);
}

TEST_F(EventRules, WindowDeactivationAndReturnRaiseNothing) {
  FocusByMouse(W().rd_Edit);
  TypeInto(W().rd_Edit, "0.7");
  TakeLog();
  // Focus leaves for another top-level widget and comes back, and neither move may log
  // EditingDone.
  QWidget other;
  other.setGeometry(10, 10, 100, 100);
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  W().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
  EXPECT_EQ(Focused(), W().rd_Edit);
  EXPECT_TRUE(TakeLog().empty());
  // The pending edit is still finished by Return once the window is active again.
  Key(Qt::Key_Return);
  EXPECT_EQ(TakeLog(), (Log{"rd_Edit.EditingDone"}));
}

TEST_F(EventRules, TextsSetByHandlersRaiseNothing) {
  // rd_EditEditingDone writes rs_Edit: rs_EditEditingDone would put "0.5"
  // back into rd_Edit.
  FocusByMouse(W().rd_Edit);
  TypeInto(W().rd_Edit, "0.50");
  TakeLog();
  Key(Qt::Key_Return);
  // There is a single entry, because the handler's write into rs_Edit does not run rs_Edit's own
  // handler. That is why rd_Edit keeps "0.50" instead of "0.5".
  EXPECT_EQ(TakeLog(), (Log{"rd_Edit.EditingDone"}));
  EXPECT_EQ(W().rs_Edit->text(), "0.1963495375");
  EXPECT_EQ(W().rd_Edit->text(), "0.50");
}

// Reactivating the window gives full_Gain_Edit its focus back without logging Enter, because the
// focus came from outside the window.
TEST_F(EventRules, EnterOnlyWhenTheFocusComesFromAnotherControl) {
  FocusByMouse(W().full_Gain_Edit);
  EXPECT_EQ(TakeLog(), (Log{"full_Gain_Edit.Enter"}));
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  W().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
  EXPECT_EQ(Focused(), W().full_Gain_Edit);
  EXPECT_TRUE(TakeLog().empty());
}

TEST_F(EventRules, ComboBoxChangeByArrowsWithTheListClosed) {
  Key(Qt::Key_Down);
  // With the popup closed, ItemIndex follows the arrows, and each step logs one Change and reloads
  // the list for the new item.
  EXPECT_EQ(W().ComboBox1->ItemIndex(), 1);
  EXPECT_EQ(W().ComboBox1->currentText(), "YAG:Nd @1.3 um");
  Key(Qt::Key_Up);
  EXPECT_EQ(W().ComboBox1->ItemIndex(), 0);
  EXPECT_EQ(TakeLog(), (Log{"ComboBox1.Change", "ComboBox1.Change"}));
  EXPECT_EQ(ListLines().value(0), "sigma_las=8.8E-19cm^2");
}

TEST_F(EventRules, ComboBoxChangeByArrowsAndClicksWithTheListOpen) {
  // Waits until the popup's window is exposed, so the keys below reach the list view and not the
  // combo box.
  W().ComboBox1->showPopup();
  QAbstractItemView* list = W().ComboBox1->view();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
  QTest::keyClick(WindowOf(list), Qt::Key_Down);
  QTest::keyClick(WindowOf(list), Qt::Key_Down);
  EXPECT_EQ(W().ComboBox1->ItemIndex(), 2);
  EXPECT_EQ(W().ComboBox1->currentText(), "Nd Glass (Silicate)");
  EXPECT_EQ(TakeLog(), (Log{"ComboBox1.Change", "ComboBox1.Change"}));
  EXPECT_EQ(ListLines().value(0), "sigma_las=1.3E-20cm^2");

  // Row 4 is scrolled into view first, so its visual rect lies inside the viewport and the click
  // lands on it.
  const QModelIndex ruby = list->model()->index(4, 0);
  list->scrollTo(ruby);
  const QPoint at = list->visualRect(ruby).center();
  ClickAt(list->viewport(), Qt::LeftButton, at);
  // Lets the click's effects be handled before the index is read.
  QApplication::processEvents();
  EXPECT_EQ(W().ComboBox1->ItemIndex(), 4);
  EXPECT_EQ(TakeLog(), (Log{"ComboBox1.Change"}));
  EXPECT_TRUE(W().length_Edit->isVisible());
}

TEST_F(EventRules, TypingInTheComboBoxLeavesNoItemSelected) {
  Key(Qt::Key_Down);  // item 1
  TakeLog();
  Key(Qt::Key_X);
  EXPECT_EQ(TakeLog(), (Log{"ComboBox1.Change"}));
  // Text that names no item sets ItemIndex to -1 and still logs a Change.
  EXPECT_EQ(W().ComboBox1->ItemIndex(), -1);
  EXPECT_TRUE(ListLines().isEmpty());  // "YAG:Nd @1.3 umX" names no medium: none is loaded
  // Back to the item's own text: the item is selected again, as a pick
  // selects it.
  Key(Qt::Key_Backspace);
  EXPECT_EQ(TakeLog(), (Log{"ComboBox1.Change"}));
  EXPECT_EQ(W().ComboBox1->ItemIndex(), 1);
  EXPECT_EQ(ListLines().value(0), "sigma_las=1.5E-19cm^2");
  // Return in the combo box picks nothing, and neither does leaving it.
  W().ComboBox1->lineEdit()->selectAll();
  TypeKeys(WindowOf(W().ComboBox1), "Ruby");
  TakeLog();
  Key(Qt::Key_Return);
  Tab();
  // The index stays -1 and the typed text is kept as typed.
  EXPECT_EQ(W().ComboBox1->ItemIndex(), -1);
  EXPECT_EQ(W().ComboBox1->currentText(), "Ruby");
  EXPECT_TRUE(TakeLog().empty());
}

// Changes made by code log no Change, unlike the same changes made with keys or clicks.
TEST_F(EventRules, ProgramChangesToTheComboBoxRaiseNothing) {
  W().ComboBox1->setCurrentIndex(3);
  W().ComboBox1->setEditText("anything");
  EXPECT_TRUE(TakeLog().empty());
}

TEST_F(EventRules, ButtonClickByMouseSpaceAndReturn) {
  ClickOn(W().Button1);
  EXPECT_EQ(TakeLog(), (Log{"Button1.Click"}));
  // This is an ASSERT because the keys below go to whichever widget has the focus.
  ASSERT_EQ(Focused(), W().Button1);
  Key(Qt::Key_Space);
  Key(Qt::Key_Return);
  EXPECT_EQ(TakeLog(), (Log{"Button1.Click", "Button1.Click"}));
  // Not with a modifier, nor with the right button.
  Key(Qt::Key_Return, Qt::ShiftModifier);
  Key(Qt::Key_Return, Qt::ControlModifier);
  Key(Qt::Key_Return, Qt::AltModifier);
  ClickOn(W().Button1, Qt::RightButton);
  EXPECT_TRUE(TakeLog().empty());
  // Return whose press went elsewhere does not click.
  QTest::keyRelease(WindowOf(W().Button1), Qt::Key_Return);
  EXPECT_TRUE(TakeLog().empty());
}

// EditingDone is logged on the press, before the release produces the Click.
TEST_F(EventRules, MousePressOnTheButtonFinishesEditingBeforeTheClick) {
  FocusByMouse(W().rd_Edit);
  TakeLog();
  QTest::mousePress(WindowOf(W().Button1), Qt::LeftButton, Qt::NoModifier, PointIn(W().Button1, QPoint(5, 5)));
  EXPECT_EQ(TakeLog(), (Log{"rd_Edit.EditingDone"}));
  QTest::mouseRelease(WindowOf(W().Button1), Qt::LeftButton, Qt::NoModifier, PointIn(W().Button1, QPoint(5, 5)));
  EXPECT_EQ(TakeLog(), (Log{"Button1.Click"}));
}

TEST_F(EventRules, ReturnInAnEditBoxNeverClicksTheButton) {
  // Return in each edit box logs exactly one entry, and that entry is never Button1's Click.
  for (ui::TEdit* edit : {W().rd_Edit, W().rs_Edit, W().se_Edit, W().full_Gain_Edit}) {
    FocusByMouse(edit);
    TakeLog();
    Key(Qt::Key_Return);
    const Log log = TakeLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0], "Button1.Click");
  }
}

// Puts the focus on w with a reason that is neither mouse nor Tab, sends one Tab or Shift+Tab to
// its window and returns the widget that has the focus afterwards.
QWidget* TabFrom(QWidget* w, bool forward) {
  w->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(WindowOf(w), forward ? Qt::Key_Tab : Qt::Key_Backtab, forward ? Qt::NoModifier : Qt::ShiftModifier);
  return QApplication::focusWidget();
}

TEST_F(EventRules, TabOrderWithAndWithoutTheRodLengthRow) {
  const std::vector<QWidget*> four_level = {W().ComboBox1,      W().rd_Edit,  W().rs_Edit, W().se_Edit,
                                            W().full_Gain_Edit, W().ListBox1, W().Button1};
  // For each pair of neighbours, Tab goes forward and Shift+Tab comes back. The modulo wraps Tab
  // from Button1 around to ComboBox1.
  for (std::size_t i = 0; i < four_level.size(); ++i) {
    EXPECT_EQ(TabFrom(four_level[i], true), four_level[(i + 1) % four_level.size()]) << i;
    EXPECT_EQ(TabFrom(four_level[(i + 1) % four_level.size()], false), four_level[i]) << i;
  }
  // Ruby is three-level: its row joins the order between the list and the button.
  W().ComboBox1->setFocus();
  for (int i = 0; i < 4; ++i) Key(Qt::Key_Down);
  ASSERT_TRUE(W().length_Edit->isVisible());
  EXPECT_EQ(TabFrom(W().ListBox1, true), W().length_Edit);
  EXPECT_EQ(TabFrom(W().length_Edit, true), W().Button1);
  EXPECT_EQ(TabFrom(W().Button1, false), W().length_Edit);
}

TEST_F(EventRules, RodLengthSharesTheGainFieldHandlers) {
  for (int i = 0; i < 4; ++i) Key(Qt::Key_Down);
  FocusByMouse(W().length_Edit);
  Key(Qt::Key_Return);
  Tab();
  // The log holds four Changes from the Down presses, then Enter from the mouse focus, EditingDone
  // from Return and a second EditingDone from the Tab that leaves.
  EXPECT_EQ(TakeLog(), (Log{"ComboBox1.Change", "ComboBox1.Change", "ComboBox1.Change", "ComboBox1.Change",
                            "length_Edit.Enter", "length_Edit.EditingDone", "length_Edit.EditingDone"}));
}

}  // namespace
}  // namespace raylith::testing

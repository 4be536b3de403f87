/*
 * Drives the main window into failing calculations and checks the error report each failure opens:
 * its title, text, icon, buttons and window flags, and what the window holds afterwards. Each test
 * types into edit boxes and creates a DialogAnswerer before the key or click that starts the
 * action. After that step it reads the dialogs the answerer recorded through Seen(). Every
 * expected message is the error's own sentence followed by kTail. Many tests also check which
 * fields the failed action had already written before it stopped, and that the other fields keep
 * their earlier text.
 */
#include "window_fixture.h"

#include "raylith/app/error_dialog.h"

namespace raylith::testing {
namespace {

using Log = std::vector<std::string>;
using ErrorReport = WindowTest;

// Every report text ends with this suffix, so changing the report wording means changing this
// string and its copy in long_report_test.cpp.
const QString kTail = "\n\nPress OK to ignore and risk data corruption.\nPress Abort to kill the program.";

TEST_F(ErrorReport, ConversionErrorInTheDialog) {
  FocusByMouse(W().rd_Edit);
  TypeInto(W().rd_Edit, "abc");
  // Empties the log so that the TakeLog at the end sees only what the Return below ran.
  TakeLog();
  // The answerer must exist before the key that opens the report, because Seen() is read only
  // after that key has been handled.
  DialogAnswerer answerer;
  Key(Qt::Key_Return);
  ASSERT_EQ(answerer.Seen().size(), 1u);
  const DialogSeen& d = answerer.Seen()[0];
  EXPECT_EQ(d.title, "window_tests");  // this program's file name
  EXPECT_EQ(d.text, "\"abc\" is an invalid float." + kTail);
  EXPECT_TRUE(d.has_error_icon);
  EXPECT_EQ(d.buttons, (QStringList{"&OK", "Abort"}));
  EXPECT_EQ(d.default_button, "&OK");
  // The failed action had refreshed the list; nothing else changed, and the
  // focus came back without an enter event.
  EXPECT_EQ(ListLines().value(0), "sigma_las=8.8E-19cm^2");
  // rs_Edit keeps its starting text because the conversion of "abc" failed before anything was
  // written back.
  EXPECT_EQ(W().rs_Edit->text(), "0.1963");
  EXPECT_EQ(W().ape_Label->text(), "0");
  EXPECT_EQ(Focused(), W().rd_Edit);
  EXPECT_TRUE(QApplication::activeWindow() == &W());
  // Only the editing-done handler ran, and no Enter entry follows even though the focus returned
  // to rd_Edit after the dialog closed.
  EXPECT_EQ(TakeLog(), (Log{"rd_Edit.EditingDone"}));
  EXPECT_NE(W().rd_Edit->selectedText(), "abc");  // the failed Return selects nothing
}

// The report stays with the window it blocks: kept above it, modal, and
// with no minimise or maximise for a window manager to offer. Where no
// window is active, it belongs to the main window all the same.
TEST_F(ErrorReport, TheReportBelongsToTheWindowAndCannotBeMinimised) {
  // Collects reports from two sources, a failed Return in the window and a direct ShowErrorDialog
  // call, so that one set of checks covers both.
  std::vector<DialogSeen> reports;
  {
    FocusByMouse(W().rd_Edit);
    TypeInto(W().rd_Edit, "abc");
    DialogAnswerer answerer;
    Key(Qt::Key_Return);
    // The list is copied inside the block, while the answerer that owns it is still alive.
    reports = answerer.Seen();
  }
  {
    DialogAnswerer answerer;
    // The null last argument leaves no window named, yet the loop below still expects the main
    // window as the transient parent.
    app::ShowErrorDialog("window_tests", "Reported with no window named as active.", nullptr);
    reports.insert(reports.end(), answerer.Seen().begin(), answerer.Seen().end());
  }
  ASSERT_EQ(reports.size(), 2u);
  for (const DialogSeen& d : reports) {
    // Tags any failure with the report's text, which shows which of the two reports broke the
    // rule.
    SCOPED_TRACE(d.text.toStdString());
    EXPECT_EQ(d.transient_parent, WindowOf(&W()));
    EXPECT_EQ(d.modality, Qt::ApplicationModal);
    // Only the buttons named: without this hint a window manager adds its own.
    EXPECT_TRUE(d.hints.testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(d.hints.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(d.hints.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(d.hints.testFlag(Qt::WindowMaximizeButtonHint));
  }
}

// A zero area makes the report a division by zero, and rd_Edit keeps the 0 written from it before
// the failure. The gain and the pump label keep their starting values.
TEST_F(ErrorReport, ZeroAreaLeavesTheDiameterItWrote) {
  FocusByMouse(W().rs_Edit);
  TypeInto(W().rs_Edit, "0");
  DialogAnswerer answerer;
  Key(Qt::Key_Return);
  ASSERT_EQ(answerer.Seen().size(), 1u);
  EXPECT_EQ(answerer.Seen()[0].text, "Floating point division by zero." + kTail);
  EXPECT_EQ(W().rd_Edit->text(), "0");
  EXPECT_EQ(W().full_Gain_Edit->text(), "1");
  EXPECT_EQ(W().ape_Label->text(), "0");
}

// With the energy also zero, the same Return reports an invalid operation instead of a division by
// zero.
TEST_F(ErrorReport, ZeroAreaAndZeroEnergyIsAnInvalidOperation) {
  TypeInto(W().se_Edit, "0");
  FocusByMouse(W().rd_Edit);
  TypeInto(W().rd_Edit, "0");
  DialogAnswerer answerer;
  Key(Qt::Key_Return);
  ASSERT_EQ(answerer.Seen().size(), 1u);
  EXPECT_EQ(answerer.Seen()[0].text, "Invalid floating point operation." + kTail);
  EXPECT_EQ(W().rs_Edit->text(), "0");
}

TEST_F(ErrorReport, EveryWayOfClosingTheDialogMeansOk) {
  // Each way of dismissing the report is tried on a fresh failure. Each must act as OK: the focus
  // returns to se_Edit and the window stays enabled.
  for (DialogAnswer answer : {DialogAnswer::kEscape, DialogAnswer::kCloseBox, DialogAnswer::kEnter}) {
    FocusByMouse(W().se_Edit);
    TypeInto(W().se_Edit, "x");
    DialogAnswerer answerer(answer);
    Key(Qt::Key_Return);
    EXPECT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(Focused(), W().se_Edit);
    EXPECT_TRUE(W().isEnabled());
  }
  // The window goes on working.
  TypeInto(W().se_Edit, "1");
  Key(Qt::Key_Return);
  // This is the same gain a first calculation from the starting texts shows in locale_test.cpp, so
  // the three failures left nothing behind.
  EXPECT_EQ(W().full_Gain_Edit->text(), "26952225621.6853");
}

// The bad energy is read only after rs_Edit has been written from the diameter, so that write
// stays. The gain field and its caption keep their old text.
TEST_F(ErrorReport, AFailureMidActionKeepsWhatWasWritten) {
  TypeInto(W().se_Edit, "abc");
  FocusByMouse(W().rd_Edit);
  DialogAnswerer answerer;
  Key(Qt::Key_Return);
  EXPECT_EQ(answerer.Seen().size(), 1u);
  EXPECT_EQ(W().rs_Edit->text(), "0.1963495375");
  EXPECT_EQ(W().full_Gain_Edit->text(), "1");
  EXPECT_EQ(W().Label5->text(), "full gain");
}

// Button1's action parses rd_Edit as well, so a bad diameter fails the click before the gain is
// written, even though only the energy changed.
TEST_F(ErrorReport, DiameterIsCheckedEvenWhenUnused) {
  TypeInto(W().rd_Edit, "?");
  TypeInto(W().se_Edit, "2");
  DialogAnswerer answerer;
  ClickOn(W().Button1);
  ASSERT_EQ(answerer.Seen().size(), 1u);
  EXPECT_EQ(answerer.Seen()[0].text, "\"?\" is an invalid float." + kTail);
  EXPECT_EQ(W().full_Gain_Edit->text(), "1");
  EXPECT_EQ(W().se_Edit->text(), "2");
}

// "Nan" parses as a number but leads to an invalid operation, and neither the gain nor the pump
// label is updated.
TEST_F(ErrorReport, NaNGainStopsBeforeTheGainIsShown) {
  TypeInto(W().se_Edit, "Nan");
  DialogAnswerer answerer;
  ClickOn(W().Button1);
  ASSERT_EQ(answerer.Seen().size(), 1u);
  EXPECT_EQ(answerer.Seen()[0].text, "Invalid floating point operation." + kTail);
  EXPECT_EQ(W().full_Gain_Edit->text(), "1");
  EXPECT_EQ(W().ape_Label->text(), "0");
}

// One good click comes first, then four Down presses choose the item that shows the rod length.
// The bad length then fails the second click after the gain has been rewritten but before the pump
// labels change.
TEST_F(ErrorReport, BadRodLengthLeavesTheNewGainAndTheOldPump) {
  ClickOn(W().Button1);
  W().ComboBox1->setFocus();
  for (int i = 0; i < 4; ++i) Key(Qt::Key_Down);
  TypeInto(W().length_Edit, "ten");
  DialogAnswerer answerer;
  ClickOn(W().Button1);
  ASSERT_EQ(answerer.Seen().size(), 1u);
  EXPECT_EQ(answerer.Seen()[0].text, "\"ten\" is an invalid float." + kTail);
  EXPECT_EQ(W().full_Gain_Edit->text(), "1.56055403744436");
  EXPECT_EQ(W().ape_Label->text(), "1.6 J");
  EXPECT_EQ(W().app_Label->text(), "6.6E3 W");
}

// The first Return with energy 4 switches the caption to ln(full gain). The failing "-inf" must
// leave the caption and the field from that first run, never one changed without the other.
TEST_F(ErrorReport, MinusInfiniteGainLeavesCaptionAndFieldTogether) {
  TypeInto(W().se_Edit, "4");
  FocusByMouse(W().rd_Edit);
  Key(Qt::Key_Return);
  ASSERT_EQ(W().Label5->text(), "ln(full gain)");
  FocusByMouse(W().se_Edit);
  TypeInto(W().se_Edit, "-inf");
  DialogAnswerer answerer;
  Key(Qt::Key_Return);
  ASSERT_EQ(answerer.Seen().size(), 1u);
  EXPECT_EQ(answerer.Seen()[0].text, "Invalid floating point operation." + kTail);
  EXPECT_EQ(W().Label5->text(), "ln(full gain)");
  EXPECT_EQ(W().full_Gain_Edit->text(), "96.0450892940567");
}

// A zero gain typed by hand fails with a division by zero, and se_Edit keeps its text instead of
// being rewritten from the gain.
TEST_F(ErrorReport, ZeroFullGainKeepsTheStoredEnergyText) {
  FocusByMouse(W().full_Gain_Edit);
  TypeInto(W().full_Gain_Edit, "0");
  DialogAnswerer answerer;
  Key(Qt::Key_Return);
  ASSERT_EQ(answerer.Seen().size(), 1u);
  EXPECT_EQ(answerer.Seen()[0].text, "Floating point division by zero." + kTail);
  EXPECT_EQ(W().se_Edit->text(), "1");
}

// 1e400 lies beyond the range of a double, so the overflow is reported before rs_Edit is
// recomputed.
TEST_F(ErrorReport, HugeNumberOverflowsAtItsStore) {
  FocusByMouse(W().rd_Edit);
  TypeInto(W().rd_Edit, "1e400");
  DialogAnswerer answerer;
  Key(Qt::Key_Return);
  ASSERT_EQ(answerer.Seen().size(), 1u);
  EXPECT_EQ(answerer.Seen()[0].text, "Floating point overflow." + kTail);
  EXPECT_EQ(W().rs_Edit->text(), "0.1963");
}

// Every edit box holds text that is not a number, yet moving through the combo box and typing into
// it never raises a report. The list still holds eight lines at the end.
TEST_F(ErrorReport, ComboBoxChangeNeverFails) {
  for (ui::TEdit* edit : {W().rd_Edit, W().rs_Edit, W().se_Edit, W().full_Gain_Edit, W().length_Edit})
    TypeInto(edit, "garbage");
  DialogAnswerer answerer;
  for (int i = 0; i < 18; ++i) Key(Qt::Key_Down);
  Key(Qt::Key_A);
  EXPECT_TRUE(answerer.Seen().empty());
  EXPECT_EQ(ListLines().size(), 8);
}

// The press finishes rd_Edit's editing and its failure opens the report. The release after it must
// not click Button1: the log holds only EditingDone and the button is not left down.
TEST_F(ErrorReport, FailedEditingAtAButtonPressCancelsTheClick) {
  FocusByMouse(W().rd_Edit);
  TypeInto(W().rd_Edit, "bad");
  TakeLog();
  DialogAnswerer answerer;
  QTest::mousePress(WindowOf(W().Button1), Qt::LeftButton, Qt::NoModifier, PointIn(W().Button1, QPoint(5, 5)));
  QTest::mouseRelease(WindowOf(W().Button1), Qt::LeftButton, Qt::NoModifier, PointIn(W().Button1, QPoint(5, 5)));
  EXPECT_EQ(answerer.Seen().size(), 1u);
  EXPECT_EQ(TakeLog(), (Log{"rd_Edit.EditingDone"}));
  EXPECT_FALSE(W().Button1->isDown());
}

}  // namespace
}  // namespace raylith::testing

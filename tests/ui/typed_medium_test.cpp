// A text typed into the medium box, through the platform layer as a user
// types it: the window computes with the medium the box names, or with
// none. The parameter lines come from tests/support and the gains and pumps
// are the window's worked values for ruby with the starting texts.
#include <QAbstractItemView>
#include <QLineEdit>

#include "medium_report_lines.h"
#include "window_fixture.h"

namespace raylith::testing {
namespace {

using Log = std::vector<std::string>;
using TypedMedium = WindowTest;

const QString kTail = "\n\nPress OK to ignore and risk data corruption.\nPress Abort to kill the program.";
constexpr int kRuby = 4;

QStringList LinesOf(int entry) {
  QStringList lines;
  for (const char* line : kMediumReportLines[entry]) lines << line;
  return lines;
}

// Replaces the box's text, key by key, as a user selecting it and typing.
void TypeIntoTheMediumBox(ui::TForm1& w, const QString& text) {
  w.ComboBox1->setFocus(Qt::OtherFocusReason);
  w.ComboBox1->lineEdit()->selectAll();
  TypeKeys(WindowOf(w.ComboBox1), text);
}

// Every text of the window that a medium's action may write.
QStringList Texts(ui::TForm1& w) {
  return {w.rd_Edit->text(),        w.rs_Edit->text(),     w.se_Edit->text(),   w.Label5->text(),
          w.full_Gain_Edit->text(), w.length_Edit->text(), w.ape_Label->text(), w.app_Label->text()};
}

void ExpectRubyCalculated(ui::TForm1& w) {
  EXPECT_EQ(w.full_Gain_Edit->text(), "1.56055403744436");
  EXPECT_EQ(w.ape_Label->text(), "9.5 J");
  EXPECT_EQ(w.app_Label->text(), "3.2E3 W");
}

// The item's text in another case, with spaces around it or not, selects
// it at the key that completes it, with the one change event a pick raises;
// the typed text stays while the user types, and once the editing is done
// (the focus leaving, Return) the box shows the item's own text.
TEST_F(TypedMedium, AnItemsTextInAnotherCaseSelectsThatItem) {
  const struct {
    QString typed;
    bool done_by_return;  // or by a click on "calculate"
  } cases[] = {{"ruby (al2o3:cr)", false}, {"  RUBY (al2o3:Cr) ", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    TypeIntoTheMediumBox(W(), c.typed);
    EXPECT_EQ(TakeLog(), Log(static_cast<std::size_t>(c.typed.size()), "ComboBox1.Change"));
    EXPECT_EQ(W().ComboBox1->ItemIndex(), kRuby);
    EXPECT_EQ(W().ComboBox1->currentText(), c.typed);
    EXPECT_EQ(ListLines(), LinesOf(kRuby));
    EXPECT_TRUE(W().length_Edit->isVisible());
    EXPECT_TRUE(W().length_Lbl1->isVisible());
    DialogAnswerer answerer;
    if (c.done_by_return) {
      Key(Qt::Key_Return);
      EXPECT_TRUE(TakeLog().empty());
      ClickOn(W().Button1);
    } else {
      ClickOn(W().Button1);
    }
    EXPECT_EQ(TakeLog(), (Log{"Button1.Click"}));
    EXPECT_TRUE(answerer.Seen().empty());
    EXPECT_EQ(W().ComboBox1->currentText(), "Ruby (Al2O3:Cr)");
    EXPECT_EQ(W().ComboBox1->ItemIndex(), kRuby);
    EXPECT_EQ(ListLines(), LinesOf(kRuby));
    ExpectRubyCalculated(W());
    // Chosen as if picked: the arrow keys go on from it.
    W().ComboBox1->setFocus(Qt::OtherFocusReason);
    Key(Qt::Key_Down);
    EXPECT_EQ(W().ComboBox1->ItemIndex(), kRuby + 1);
    EXPECT_EQ(ListLines(), LinesOf(kRuby + 1));
    TakeLog();
  }
}

// A text that names no item: while typing, the list empties and the row
// hides with no report; "calculate" and Return in an edit box then report
// it and change no text; picking an item works at once, also the item the
// box had before the typing.
TEST_F(TypedMedium, AnUnknownTextComputesNothingAndIsReportedWhereACalculationWouldRun) {
  W().ComboBox1->setFocus(Qt::OtherFocusReason);
  for (int i = 0; i < kRuby; ++i) Key(Qt::Key_Down);
  ClickOn(W().Button1);
  ExpectRubyCalculated(W());
  TakeLog();

  const struct {
    QString typed;
    QString reported;
  } cases[] = {
      {"ruby", "\u201Cruby\u201D is not a medium in the list."},
      {"Yb:YAG @x", "\u201CYb:YAG @x\u201D is not a medium in the list."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    DialogAnswerer answerer;
    TypeIntoTheMediumBox(W(), c.typed);
    EXPECT_EQ(TakeLog(), Log(static_cast<std::size_t>(c.typed.size()), "ComboBox1.Change"));
    EXPECT_TRUE(answerer.Seen().empty());
    EXPECT_EQ(W().ComboBox1->ItemIndex(), -1);
    EXPECT_TRUE(ListLines().isEmpty());
    EXPECT_FALSE(W().length_Edit->isVisible());
    EXPECT_FALSE(W().length_Lbl1->isVisible());
    EXPECT_FALSE(W().Length_Lbl2->isVisible());
    const QStringList texts = Texts(W());

    ClickOn(W().Button1);
    FocusByMouse(W().rd_Edit);
    Key(Qt::Key_Return);
    EXPECT_EQ(TakeLog(), (Log{"Button1.Click", "rd_Edit.EditingDone"}));
    ASSERT_EQ(answerer.Seen().size(), 2u);
    for (const DialogSeen& d : answerer.Seen()) EXPECT_EQ(d.text, c.reported + kTail);
    EXPECT_EQ(Texts(W()), texts);
    EXPECT_EQ(W().ComboBox1->currentText(), c.typed);
    EXPECT_EQ(W().ComboBox1->ItemIndex(), -1);
    EXPECT_TRUE(ListLines().isEmpty());
    EXPECT_FALSE(W().length_Edit->isVisible());
  }

  // Ruby again, from the open list: the item the box was on.
  W().ComboBox1->setFocus(Qt::OtherFocusReason);
  W().ComboBox1->showPopup();
  QAbstractItemView* list = W().ComboBox1->view();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
  const QModelIndex ruby = list->model()->index(kRuby, 0);
  list->scrollTo(ruby);
  ClickAt(list->viewport(), Qt::LeftButton, list->visualRect(ruby).center());
  QApplication::processEvents();
  EXPECT_EQ(TakeLog(), (Log{"ComboBox1.Change"}));
  EXPECT_EQ(W().ComboBox1->ItemIndex(), kRuby);
  EXPECT_EQ(W().ComboBox1->currentText(), "Ruby (Al2O3:Cr)");
  EXPECT_EQ(ListLines(), LinesOf(kRuby));
  EXPECT_TRUE(W().length_Edit->isVisible());
  DialogAnswerer answerer;
  ClickOn(W().Button1);
  EXPECT_TRUE(answerer.Seen().empty());
  ExpectRubyCalculated(W());
}

// After an unknown text, Up on the first item of the open list picks the
// item the box was on: its text is back, and its lines.
TEST_F(TypedMedium, APickInTheOpenListShowsTheItemsTextAlsoWhereItWasBefore) {
  TypeIntoTheMediumBox(W(), "xyz");
  ASSERT_EQ(W().ComboBox1->ItemIndex(), -1);
  TakeLog();
  W().ComboBox1->showPopup();
  QAbstractItemView* list = W().ComboBox1->view();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
  QTest::keyClick(WindowOf(list), Qt::Key_Up);
  EXPECT_EQ(TakeLog(), (Log{"ComboBox1.Change"}));
  EXPECT_EQ(W().ComboBox1->ItemIndex(), 0);
  EXPECT_EQ(W().ComboBox1->currentText(), "YAG:Nd (Good Quality)");
  EXPECT_EQ(ListLines(), LinesOf(0));
  W().ComboBox1->hidePopup();
}

}  // namespace
}  // namespace raylith::testing

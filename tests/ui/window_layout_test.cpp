/*
 * Checks a freshly built window against its design: title, position, size, where each control and
 * label sits, their first texts, how labels size themselves, the medium list and a layout that
 * ignores resizing. Each test reads the window through W() after the fixture's SetUp has shown and
 * activated it and put the focus on ComboBox1. The tables of expected values are walked under
 * SCOPED_TRACE, so a failure names the control or the caption.
 */
#include <QFont>

#include "medium_list_texts.h"
#include "window_fixture.h"

namespace raylith::testing {
namespace {

using WindowLayout = WindowTest;

TEST_F(WindowLayout, WindowSettings) {
  EXPECT_EQ(W().windowTitle(), "Raylith v0.2 alfa");
  EXPECT_EQ(W().pos(), QPoint(282, 118));
  EXPECT_EQ(W().size(), QSize(550, 240));
  EXPECT_FALSE(W().isMaximized());
  EXPECT_FALSE(W().isMinimized());
  EXPECT_TRUE(W().windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(W().windowFlags() & Qt::WindowMinimizeButtonHint);
}

TEST_F(WindowLayout, ControlsAtTheirDesignedPlacesWithTheirTexts) {
  const struct {
    QWidget* control;
    QRect geometry;
    QString text;
    bool visible;
  } controls[] = {
      {W().ComboBox1, {8, 8, 224, 23}, "YAG:Nd (Good Quality)", true},
      {W().ListBox1, {8, 41, 224, 191}, "", true},
      {W().rd_Edit, {416, 8, 85, 23}, "0.5", true},
      {W().rs_Edit, {416, 32, 85, 23}, "0.1963", true},
      {W().se_Edit, {416, 56, 85, 23}, "1", true},
      {W().full_Gain_Edit, {416, 144, 85, 23}, "1", true},
      {W().length_Edit, {415, 176, 85, 23}, "10", false},
      {W().Button1, {352, 213, 73, 19}, "calculate", true},
  };
  for (const auto& c : controls) {
    SCOPED_TRACE(c.control->objectName().toStdString());
    EXPECT_EQ(c.control->geometry(), c.geometry);
    EXPECT_EQ(c.control->isVisible(), c.visible);
    // Only the edit boxes pass this cast. ComboBox1, ListBox1 and Button1 are not QLineEdits, so
    // their texts are checked separately after the loop.
    if (auto* edit = qobject_cast<QLineEdit*>(c.control)) {
      EXPECT_EQ(edit->text(), c.text);
    }
  }
  EXPECT_EQ(W().ComboBox1->currentText(), "YAG:Nd (Good Quality)");
  EXPECT_EQ(W().Button1->text(), "calculate");
  EXPECT_FALSE(W().Button1->isDefault());
  EXPECT_FALSE(W().Button1->autoDefault());
  EXPECT_EQ(W().ListBox1->count(), 0);
}

TEST_F(WindowLayout, LabelsSizeToTheirCaptionsWithTheirOwnFont) {
  const struct {
    ui::TLabel* label;
    QPoint top_left;
    QString caption;
    bool visible;
  } labels[] = {
      {W().Label1, {240, 8}, "rod diameter", true},
      {W().Label6, {504, 8}, "cm", true},
      {W().Label2, {240, 32}, "rod section area", true},
      {W().Label7, {504, 32}, "cm^2", true},
      {W().Label3, {240, 56}, "stored energy", true},
      {W().Label8, {504, 56}, "J", true},
      {W().Label4, {240, 88}, "absorbed pump energy", true},
      {W().ape_Label, {416, 88}, "0", true},
      {W().Label9, {240, 112}, "absorbed pump power", true},
      {W().app_Label, {416, 112}, "0", true},
      {W().Label5, {240, 144}, "full gain", true},
      {W().length_Lbl1, {240, 176}, "Rod Length", false},
      {W().Length_Lbl2, {504, 176}, "cm", false},
  };
  for (const auto& l : labels) {
    SCOPED_TRACE(l.caption.toStdString());
    EXPECT_EQ(l.label->pos(), l.top_left);
    EXPECT_EQ(l.label->text(), l.caption);
    EXPECT_EQ(l.label->isVisible(), l.visible);
    // pixelSize() gives -1 for a font sized in points, so a label whose font is set in points
    // rather than pixels fails here.
    EXPECT_EQ(l.label->font().pixelSize(), 17);
    EXPECT_EQ(l.label->focusPolicy(), Qt::NoFocus);
    // A size equal to the size hint means the label fits its caption. This is expected of the
    // hidden labels too.
    EXPECT_EQ(l.label->size(), l.label->sizeHint());
  }
  // A longer caption widens the label; its corner stays.
  W().ape_Label->SetCaption("11 J");
  EXPECT_EQ(W().ape_Label->pos(), QPoint(416, 88));
  EXPECT_EQ(W().ape_Label->size(), W().ape_Label->sizeHint());
}

TEST_F(WindowLayout, ComboBoxHoldsTheCatalogueInOrder) {
  QStringList items;
  for (const char* text : kMediumListTexts) items << text;
  // Stops the test when the counts differ, so the loop below never reads past the last item.
  ASSERT_EQ(W().ComboBox1->count(), items.size());
  for (int i = 0; i < items.size(); ++i) EXPECT_EQ(W().ComboBox1->itemText(i), items[i]) << i;
  EXPECT_EQ(W().ComboBox1->ItemIndex(), 0);
  EXPECT_TRUE(W().ComboBox1->isEditable());
  EXPECT_EQ(W().ComboBox1->maxVisibleItems(), 8);
  // A null completer means typed text is never completed from the item list.
  EXPECT_EQ(W().ComboBox1->completer(), nullptr);
}

TEST_F(WindowLayout, ResizingMovesNothing) {
  // Grows the window from 550x240 to 800x500. processEvents delivers the resize before the
  // geometry is read; the controls must keep their designed rectangles.
  W().resize(800, 500);
  QApplication::processEvents();
  EXPECT_EQ(W().Button1->geometry(), QRect(352, 213, 73, 19));
  EXPECT_EQ(W().ListBox1->geometry(), QRect(8, 41, 224, 191));
}

}  // namespace
}  // namespace raylith::testing

// What a screen reader is told about the window's controls, read through
// Qt's accessibility interface as an assistive technology reads it.
#include <QAccessible>

#include "window_fixture.h"

namespace raylith::testing {
namespace {

using Accessibility = WindowTest;

QAccessibleInterface* Interface(QWidget* widget) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
  EXPECT_NE(iface, nullptr) << widget->objectName().toStdString();
  return iface;
}

QString Name(QWidget* widget) {
  QAccessibleInterface* iface = Interface(widget);
  return iface != nullptr ? iface->text(QAccessible::Name) : QString();
}

QString Value(QWidget* widget) {
  QAccessibleInterface* iface = Interface(widget);
  return iface != nullptr ? iface->text(QAccessible::Value) : QString();
}

// The caption labels each edit box is announced with, by their interfaces.
QList<QAccessibleInterface*> LabelledBy(QWidget* widget) {
  QList<QAccessibleInterface*> labels;
  QAccessibleInterface* iface = Interface(widget);
  if (iface == nullptr) return labels;
  for (const auto& [other, relation] : iface->relations(QAccessible::Label)) labels << other;
  return labels;
}

TEST_F(Accessibility, EditBoxesAreNamedAfterTheirCaptionsAndReadTheirTexts) {
  const struct {
    ui::TEdit* edit;
    ui::TLabel* caption;
    QString name;
    QString value;
  } edits[] = {
      {W().rd_Edit, W().Label1, "rod diameter", "0.5"},       {W().rs_Edit, W().Label2, "rod section area", "0.1963"},
      {W().se_Edit, W().Label3, "stored energy", "1"},        {W().full_Gain_Edit, W().Label5, "full gain", "1"},
      {W().length_Edit, W().length_Lbl1, "Rod Length", "10"},  // hidden until a three-level medium
  };
  for (const auto& e : edits) {
    SCOPED_TRACE(e.edit->objectName().toStdString());
    EXPECT_EQ(Name(e.edit), e.name);
    EXPECT_EQ(Value(e.edit), e.value);
    // Announced with the caption on its left, never with the unit on its right.
    const QList<QAccessibleInterface*> labels = LabelledBy(e.edit);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0]->object(), e.caption);
  }
}

TEST_F(Accessibility, ComboBoxAndListBoxHaveNames) {
  QAccessibleInterface* combo = Interface(W().ComboBox1);
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->text(QAccessible::Value), "YAG:Nd (Good Quality)");
  // The editable text inside the box holds the focus for a screen reader;
  // on Linux Qt announces the box by it, as its own name is its text there.
  QAccessibleInterface* focused = combo->focusChild();
  ASSERT_NE(focused, nullptr);
  EXPECT_EQ(focused->role(), QAccessible::EditableText);
  EXPECT_EQ(focused->text(QAccessible::Name), "laser medium");
  EXPECT_EQ(focused->text(QAccessible::Value), "YAG:Nd (Good Quality)");
#ifndef Q_OS_UNIX
  EXPECT_EQ(combo->text(QAccessible::Name), "laser medium");
#endif
  Key(Qt::Key_Down);
  EXPECT_EQ(focused->text(QAccessible::Value), "YAG:Nd @1.3 um");

  EXPECT_EQ(Name(W().ListBox1), "medium parameters");
}

TEST_F(Accessibility, GainFieldNameFollowsItsCaption) {
  FocusByMouse(W().se_Edit);
  TypeInto(W().se_Edit, "4");
  FocusByMouse(W().rd_Edit);  // se_EditEditingDone runs at the press
  Key(Qt::Key_Return);
  ASSERT_EQ(W().Label5->text(), "ln(full gain)");
  EXPECT_EQ(Name(W().full_Gain_Edit), "ln(full gain)");
  EXPECT_EQ(Value(W().full_Gain_Edit), W().full_Gain_Edit->text());

  FocusByMouse(W().se_Edit);
  TypeInto(W().se_Edit, "1");
  Key(Qt::Key_Return);
  ASSERT_EQ(W().Label5->text(), "full gain");
  EXPECT_EQ(Name(W().full_Gain_Edit), "full gain");
}

}  // namespace
}  // namespace raylith::testing

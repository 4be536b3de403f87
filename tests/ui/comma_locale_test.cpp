#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QEvent>
#include <QTest>

#include <utility>

#include "window_fixture.h"

namespace raylith {
namespace {

// In a comma locale the window writes its starting texts with the comma
// that start-up loaded, so a first "calculate" reads them back; a later
// change of the regional settings rewrites nothing on screen.
TEST(CommaLocale, StartingTextsAreReadBackAndNeverRewritten) {
  ui::TForm1 form(MediumList(), {',', '.'});
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  const std::pair<ui::TEdit*, QString> starting[] = {
      {form.rd_Edit, "0,5"},      {form.rs_Edit, "0,1963"}, {form.se_Edit, "1"},
      {form.full_Gain_Edit, "1"}, {form.length_Edit, "10"},
  };
  for (const auto& [edit, text] : starting) EXPECT_EQ(edit->text(), text) << edit->objectName().toStdString();

  testing::DialogAnswerer answerer;
  QTest::mouseClick(form.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                    form.Button1->mapTo(&form, form.Button1->rect().center()));
  EXPECT_TRUE(answerer.Seen().empty());
  EXPECT_EQ(form.full_Gain_Edit->text(), "26952225621,6853");

  // A text being typed stays as the user left it, whatever the new separators.
  form.rd_Edit->setFocus(Qt::MouseFocusReason);
  form.rd_Edit->selectAll();
  testing::TypeKeys(form.windowHandle(), "0,250");
  QEvent change(QEvent::LocaleChange);
  QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
  const std::pair<ui::TEdit*, QString> after[] = {
      {form.rd_Edit, "0,250"},  {form.rs_Edit, "0,1963"},
      {form.se_Edit, "1"},      {form.full_Gain_Edit, "26952225621,6853"},
      {form.length_Edit, "10"},
  };
  for (const auto& [edit, text] : after) EXPECT_EQ(edit->text(), text) << edit->objectName().toStdString();
}

}  // namespace
}  // namespace raylith

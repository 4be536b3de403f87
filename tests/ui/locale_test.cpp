#include <QCoreApplication>
#include <QEvent>
#include <QLocale>
#include <gtest/gtest.h>

#include "../numeric/number_format_fixture.h"
#include "app/qt_locale_source.h"
#include "raylith/numeric/number_format.h"
#include "window_fixture.h"

namespace raylith {
namespace {

// The separators follow the user's locale as Qt reads it, at start-up and
// whenever Qt reports that the locale changed.
TEST(LocaleFollowing, ALocaleChangeReloadsTheSeparators) {
  const QLocale system = QLocale::system();
  const NumberFormatSettings expected{
      SeparatorFromLocaleText(system.decimalPoint().toStdU16String(), LocaleItem::kDecimalSeparator),
      SeparatorFromLocaleText(system.groupSeparator().toStdU16String(), LocaleItem::kThousandsSeparator)};
  NumberFormat = NumberFormatSettings{';', ':'};
  QEvent change(QEvent::LocaleChange);
  QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
  EXPECT_EQ(NumberFormat, expected);
}

TEST(LocaleFollowing, QtSuppliesBothItems) {
  const app::QtLocaleSource source;
  EXPECT_EQ(source.ReadItem(LocaleItem::kDecimalSeparator), QLocale::system().decimalPoint().toStdU16String());
  EXPECT_EQ(source.ReadItem(LocaleItem::kThousandsSeparator), QLocale::system().groupSeparator().toStdU16String());
}

// In a comma locale the window writes its starting texts with the comma
// that start-up loaded, so a first "calculate" reads them back; a later
// change of the regional settings rewrites nothing on screen.
TEST(CommaLocale, StartingTextsAreReadBackAndNeverRewritten) {
  const testing::ScopedNumberFormat comma(',', '.');
  ui::TForm1 form;
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  const std::pair<ui::TEdit*, QString> starting[] = {
      {form.rd_Edit, "0,5"}, {form.rs_Edit, "0,1963"}, {form.se_Edit, "1"},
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
  QTest::keyClicks(form.rd_Edit, "0,250");
  QEvent change(QEvent::LocaleChange);
  QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
  const std::pair<ui::TEdit*, QString> after[] = {
      {form.rd_Edit, "0,250"}, {form.rs_Edit, "0,1963"}, {form.se_Edit, "1"},
      {form.full_Gain_Edit, "26952225621,6853"}, {form.length_Edit, "10"},
  };
  for (const auto& [edit, text] : after) EXPECT_EQ(edit->text(), text) << edit->objectName().toStdString();
}

}  // namespace
}  // namespace raylith

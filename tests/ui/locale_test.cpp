#include <QCoreApplication>
#include <QEvent>
#include <QLocale>
#include <gtest/gtest.h>

#include "app/qt_locale_source.h"
#include "raylith/numeric/number_format.h"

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

}  // namespace
}  // namespace raylith

/*
 * Gives the number formatter the user's separators from Qt's system locale, read afresh on every
 * call.
 */
#include "raylith/qt_platform/qt_locale_source.h"

#include <QLocale>

namespace raylith {

std::optional<std::u16string> QtLocaleSource::ReadItem(LocaleItem item) const {
  const QLocale system = QLocale::system();
  // Any item other than the decimal separator gets the group separator.
  const QString text = item == LocaleItem::kDecimalSeparator ? system.decimalPoint() : system.groupSeparator();
  return text.toStdU16String();
}

}  // namespace raylith

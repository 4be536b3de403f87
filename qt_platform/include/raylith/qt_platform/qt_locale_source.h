#pragma once

#include "raylith/numeric/number_format.h"

namespace raylith {

// The user's separators as Qt's system locale knows them. Qt reads the
// locale itself, so no C library locale has to be generated on the machine.
class QtLocaleSource : public LocaleSource {
 public:
  std::optional<std::u16string> ReadItem(LocaleItem item) const override;
};

}  // namespace raylith

#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "raylith/media_file/user_medium.h"

namespace raylith::media_file_detail {

// A value the program derives from a medium's constants and cannot hold.
struct DerivedValueFault {
  std::string_view key;                // the constant it is reported at
  std::vector<std::string_view> with;  // the other constants it comes from
  std::string_view what;               // the value, as the user reads it
};

// The first of the values shown for a medium (its parameter report, Es)
// that overflows binary64 when worked out as the program works it out, or
// nothing when every one can be formed. The constants must each be finite
// and above 0.
std::optional<DerivedValueFault> FindDerivedValueFault(const UserMedium& medium);

}  // namespace raylith::media_file_detail

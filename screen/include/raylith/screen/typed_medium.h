#pragma once

#include <cstdint>
#include <string_view>

#include "raylith/numeric/errors.h"
#include "raylith/physics/medium_list.h"

namespace raylith {

// The item of `media` that a text typed into the list's box names: the one
// whose list text it is, ASCII case and spaces at either end aside; -1 when
// it names none.
std::int32_t ItemNamedBy(const MediumList& media, std::string_view typed);

// An action that computes, asked to while the box names no medium: nothing
// may be computed for a medium the user did not name.
class EMediumNotInList : public Exception {
 public:
  // “TEXT” is not a medium in the list, with the text as typed.
  explicit EMediumNotInList(std::string_view typed);
};

}  // namespace raylith

#pragma once

#include <span>

#include "raylith/physics/medium_list.h"

namespace raylith::testing {

// Puts media after the built-in ones for one test and leaves the list as
// built in afterwards, so that no test sees another's media.
class ScopedAddedMedia {
 public:
  explicit ScopedAddedMedia(std::span<const AddedMedium> added) { SetAddedMedia(added); }
  ~ScopedAddedMedia() { SetAddedMedia({}); }
  ScopedAddedMedia(const ScopedAddedMedia&) = delete;
  ScopedAddedMedia& operator=(const ScopedAddedMedia&) = delete;
};

}  // namespace raylith::testing

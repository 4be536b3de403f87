#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "raylith/physics/medium_catalogue.h"

namespace raylith {

// A medium of the list beyond the built-in catalogue, as handed to
// SetAddedMedia: its texts are views that the list copies.
struct AddedMedium {
  LaserMedium medium;
  std::string_view source;  // where its values come from; empty when not given
};

// The drop-down list's media: MediumCatalogue, then the added media in the
// order they were given. Without added media it is the catalogue itself.
// The window fills its list from it, raylith-calc counts and names its
// positions by it, and LoadMedium loads from it.
std::span<const LaserMedium> MediumList();

// Where the values of the list's entry at `index` come from: empty for the
// catalogue's entries, for an added medium that does not say and for an
// index outside the list.
std::string_view MediumSource(std::size_t index);

// Puts `added` after the catalogue, replacing any media added before, with
// copies of their texts that live as long as the list. Written once at
// start-up by the window and once per run by raylith-calc, before anything
// reads the list; tests write it too. Views into an earlier list end here.
void SetAddedMedia(std::span<const AddedMedium> added);

}  // namespace raylith

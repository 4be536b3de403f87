#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "raylith/physics/medium_catalogue.h"

namespace raylith {

// A medium of the list beyond the built-in catalogue, as handed to
// MediumList: its texts are views that the list copies.
struct AddedMedium {
  LaserMedium medium;
  std::string_view source;  // where its values come from; empty when not given
};

// The drop-down list's media: MediumCatalogue, then the added media in the
// order they were given. The window fills its list from one, raylith-calc
// counts and names its positions by one, and every calculation loads its
// medium from the one it was given. A list never changes once made; copies
// share its texts, so a copy is cheap and may be read from any thread.
class MediumList {
 public:
  // The catalogue alone.
  MediumList() = default;
  // The catalogue, then copies of `added`.
  explicit MediumList(std::span<const AddedMedium> added);

  std::span<const LaserMedium> Entries() const;
  std::size_t size() const { return Entries().size(); }
  const LaserMedium& operator[](std::size_t index) const { return Entries()[index]; }

  // Where the values of the entry at `index` come from: empty for the
  // catalogue's entries, for an added medium that does not say and for an
  // index outside the list.
  std::string_view Source(std::size_t index) const;

 private:
  // The texts the added entries view. Each string is placed before any
  // entry views it and never moves afterwards.
  struct Added {
    std::vector<std::string> texts;
    std::vector<std::string> sources;
    std::vector<LaserMedium> entries;  // the catalogue's, then the added ones
  };
  std::shared_ptr<const Added> added_;  // null while nothing is added: the catalogue is the list
};

}  // namespace raylith

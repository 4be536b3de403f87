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
  // How two names are told to be the same: each folded into a key that is
  // compared byte for byte. The list does not fold names itself: the rule
  // (a Unicode library's, where the media file is read) belongs to whoever
  // makes the list.
  using NameFolding = std::string (*)(std::string_view name);

  // The catalogue alone.
  MediumList() = default;
  // The catalogue, then copies of `added`; names folded by `folding`, or
  // by ASCII case alone where it is null.
  explicit MediumList(std::span<const AddedMedium> added, NameFolding folding = nullptr);

  std::span<const LaserMedium> Entries() const;
  std::size_t size() const { return Entries().size(); }
  const LaserMedium& operator[](std::size_t index) const { return Entries()[index]; }

  // Where the values of the entry at `index` come from: empty for the
  // catalogue's entries, for an added medium that does not say and for an
  // index outside the list.
  std::string_view Source(std::size_t index) const;

  // The key a name is compared by: the same for two names that the list's
  // rule treats as one ("Éclair" and "éclair", fullwidth and ordinary
  // letters, with the media file's rule).
  std::string FoldedName(std::string_view name) const;

 private:
  // The texts the added entries view. Each string is placed before any
  // entry views it and never moves afterwards.
  struct Added {
    std::vector<std::string> texts;
    std::vector<std::string> sources;
    std::vector<LaserMedium> entries;  // the catalogue's, then the added ones
  };
  std::shared_ptr<const Added> added_;  // null while nothing is added: the catalogue is the list
  NameFolding folding_ = nullptr;
};

}  // namespace raylith

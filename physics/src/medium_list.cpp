/*
 * Lists the catalogue of laser media, followed by any added media. With none added it serves the
 * catalogue itself. Otherwise one shared block holds a copy of the catalogue, the added entries
 * after it, and their texts and sources, so added indices begin at the catalogue's size.
 */
#include "raylith/physics/medium_list.h"

#include "raylith/numeric/ascii_case.h"

namespace raylith {

MediumList::MediumList(std::span<const AddedMedium> added, NameFolding folding) : folding_(folding) {
  if (added.empty()) return;
  auto fresh = std::make_shared<Added>();
  // Reserved to their final size, so that no string moves once an entry
  // views it.
  fresh->texts.reserve(added.size());
  fresh->sources.reserve(added.size());
  for (const AddedMedium& a : added) {
    fresh->texts.emplace_back(a.medium.list_text);
    fresh->sources.emplace_back(a.source);
  }
  fresh->entries.reserve(MediumCatalogue.size() + added.size());
  fresh->entries.assign(MediumCatalogue.begin(), MediumCatalogue.end());
  for (std::size_t i = 0; i < added.size(); ++i) {
    LaserMedium entry = added[i].medium;
    // Points the entry's text at the block's own copy rather than the caller's string.
    entry.list_text = fresh->texts[i];
    fresh->entries.push_back(entry);
  }
  added_ = std::move(fresh);
}

std::span<const LaserMedium> MediumList::Entries() const {
  return added_ ? std::span<const LaserMedium>(added_->entries) : MediumCatalogue;
}

std::string_view MediumList::Source(std::size_t index) const {
  // Catalogue indices, indices past the end, and a list with nothing added all give an empty view.
  if (!added_ || index < MediumCatalogue.size() || index >= added_->entries.size()) return {};
  return added_->sources[index - MediumCatalogue.size()];
}

std::string MediumList::FoldedName(std::string_view name) const {
  // Without a folding function, names fold to ASCII lower case.
  return folding_ ? folding_(name) : AsciiLowerCase(name);
}

}  // namespace raylith

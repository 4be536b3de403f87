#include "raylith/physics/medium_list.h"

#include <string>
#include <vector>

namespace raylith {

namespace {

// The list owns the texts its entries view. Each string is placed before
// any entry views it and never moves afterwards: the vectors are filled
// once, to their final size.
struct ListStorage {
  std::vector<std::string> texts;
  std::vector<std::string> sources;
  std::vector<LaserMedium> entries;  // empty while nothing is added: the catalogue is the list
};

ListStorage& Storage() {
  static ListStorage storage;
  return storage;
}

}  // namespace

std::span<const LaserMedium> MediumList() {
  const ListStorage& storage = Storage();
  return storage.entries.empty() ? MediumCatalogue : std::span<const LaserMedium>(storage.entries);
}

std::string_view MediumSource(std::size_t index) {
  const ListStorage& storage = Storage();
  if (index < MediumCatalogue.size() || index >= MediumList().size()) return {};
  return storage.sources[index - MediumCatalogue.size()];
}

void SetAddedMedia(std::span<const AddedMedium> added) {
  ListStorage fresh;
  if (!added.empty()) {
    fresh.texts.reserve(added.size());
    fresh.sources.reserve(added.size());
    for (const AddedMedium& a : added) {
      fresh.texts.emplace_back(a.medium.list_text);
      fresh.sources.emplace_back(a.source);
    }
    fresh.entries.reserve(MediumCatalogue.size() + added.size());
    fresh.entries.assign(MediumCatalogue.begin(), MediumCatalogue.end());
    for (std::size_t i = 0; i < added.size(); ++i) {
      LaserMedium entry = added[i].medium;
      entry.list_text = fresh.texts[i];
      fresh.entries.push_back(entry);
    }
  }
  // Moving a vector hands over its elements where they are, so the views
  // stay valid in the stored list.
  Storage() = std::move(fresh);
}

}  // namespace raylith

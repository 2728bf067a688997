/*
 * Registers scene builders by name and finds them by name or build index. Add appends and nothing
 * here removes an entry, so a build index equals the entry's position in the vector.
 */
#include "engine/core/scene_catalog.h"

#include <algorithm>

namespace engine {

int SceneCatalog::Add(std::string name, SceneBuilder builder) {
  for (Entry& entry : entries_) {
    if (entry.name == name) {
      // Replacing swaps the builder alone, so the index handed out earlier stays good.
      entry.builder = std::move(builder);
      return entry.buildIndex;
    }
  }
  int index = count();
  entries_.push_back(Entry{std::move(name), index, std::move(builder)});
  return index;
}

const SceneCatalog::Entry* SceneCatalog::Find(std::string_view name) const {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
  return it == entries_.end() ? nullptr : &*it;
}

const SceneCatalog::Entry* SceneCatalog::Find(int buildIndex) const {
  if (buildIndex < 0 || buildIndex >= count()) return nullptr;
  return &entries_[static_cast<size_t>(buildIndex)];
}

}  // namespace engine

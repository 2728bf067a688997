// The scenes a world can load: builders registered by name, each with a build index in the order added.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

/// Builds a scene's objects into the world (objects made here belong to the scene being loaded).
using SceneBuilder = std::function<void(World& world)>;

class SceneCatalog {
 public:
  struct Entry {
    std::string name;
    int buildIndex;
    SceneBuilder builder;
  };

  /// Adds or replaces the scene of that name; returns its build index.
  int Add(std::string name, SceneBuilder builder);

  const Entry* Find(std::string_view name) const;
  /// Null when the index is out of range.
  const Entry* Find(int buildIndex) const;
  int count() const { return static_cast<int>(entries_.size()); }

 private:
  std::vector<Entry> entries_;
};

}  // namespace engine

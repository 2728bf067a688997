// A loaded scene: the objects made by one scene builder. The world keeps the active scene and a
// persistent one for objects that survive loads.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

class Scene {
 public:
  Scene(std::string name, int buildIndex, uint64_t handle)
      : name_(std::move(name)), buildIndex_(buildIndex), handle_(handle) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  /// Position in the scene catalogue, or -1 for scenes not built from it (the start-up and persistent
  /// scenes).
  int buildIndex() const { return buildIndex_; }
  /// Different for every scene instance, also when the same scene is loaded again.
  uint64_t handle() const { return handle_; }

 private:
  std::string name_;
  int buildIndex_;
  uint64_t handle_;
};

}  // namespace engine

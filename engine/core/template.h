// A template (a prefab): a named factory that builds a fresh object tree. Instantiating one creates a root
// object named after the template, lets the factory add components and children to it, and then runs
// Awake and OnEnable of everything it made, all before Instantiate returns. Start comes later, before
// the first Update, so the caller can configure the fresh object in between.
//
//   Template bullet("Bullet", [](GameObject& root) { root.AddComponent<Bullet>(); ... });
//   GameObject& b = bullet.Instantiate(position, rotation);
//
// Copies share the factory. An empty template cannot be instantiated (it throws std::logic_error).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/math/math.h"

namespace engine {

class GameObject;
class Transform;

class Template {
 public:
  using Factory = std::function<void(GameObject& root)>;

  Template() = default;
  Template(std::string name, Factory factory);

  const std::string& name() const;
  bool valid() const { return static_cast<bool>(state_); }

  /// Builds a copy in the current world, as a child of `parent` (local values from the factory) or at
  /// the root.
  GameObject& Instantiate(Transform* parent = nullptr) const;
  /// The same, placed at a world position and rotation before its Awake runs.
  GameObject& Instantiate(Vec3 position, Quat rotation, Transform* parent = nullptr) const;

  /// Runs the factory on an existing root (the world's instantiation calls this).
  void Build(GameObject& root) const;

 private:
  struct State {
    std::string name;
    Factory factory;
  };
  std::shared_ptr<const State> state_;
};

}  // namespace engine

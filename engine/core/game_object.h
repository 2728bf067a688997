// A named object in a scene: a transform, a tag, a layer, an active flag and a list of components.
// Made only by the world (World::CreateObject, Template::Instantiate, scene builders) and destroyed at the
// end of the frame by World::Destroy.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_cast.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

class Collider;
class Scene;
class World;

class GameObject final : public Object {
 public:
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  /// [Limit: 0 <= layer < 32]
  int layer() const { return layer_; }
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Activation runs Awake (first time) and OnEnable of the components at once, inside this call;
  /// deactivation runs OnDisable and stops every timed sequence of the object's components. Children
  /// follow.
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }
  World& world() const { return world_; }
  /// True from the Destroy call until the object is freed at the end of the frame.
  bool destroyPending() const { return destroyPending_; }

  /// Adds a component; on an active object its Awake and OnEnable run before this returns. It joins the
  /// update steps that T overrides.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    Attach(std::move(component), Component::StepsDeclaredBy<T>());
    return added;
  }

  /// The first component that is a T, or null.
  template <class T>
  T* GetComponent() const {
    for (const auto& component : components_) {
      if (auto* match = ComponentCast<T>(component.get())) return match;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_) {
      if (auto* match = ComponentCast<T>(component.get())) found.push_back(match);
    }
    return found;
  }
  /// On this object or its descendants, depth first; inactive ones only with `includeInactive`.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  /// On this object or its ancestors.
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// Delivers a trigger contact to every component of this object, enabled or not (the physics calls it).
  void SendTriggerEnter(Collider& other);
  void SendTriggerExit(Collider& other);

 private:
  friend class World;
  friend class Transform;

  GameObject(World& world, Scene& scene, std::string name);
  void Attach(std::unique_ptr<Component> component, uint8_t steps);
  void OnParentChanged();
  void RefreshActiveInHierarchy();
  bool ShouldBeActiveInHierarchy() const;
  void SetSceneRecursive(Scene& scene);

  World& world_;
  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool constructing_ = false;        // built by a template or scene builder that has not finished yet
  bool awaitingActivation_ = false;  // counts as active, its Awake and OnEnable still to come
  bool destroyPending_ = false;
  bool dying_ = false;  // in the destroy batch being processed
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (const Transform* child : transform_.children()) {
    if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  if (!includeInactive && !activeInHierarchy_) return found;
  for (T* own : GetComponents<T>())
    found.push_back(own);
  for (const Transform* child : transform_.children()) {
    for (T* below : child->gameObject().GetComponentsInChildren<T>(includeInactive))
      found.push_back(below);
  }
  return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->parent()) {
    if (T* found = t->gameObject().GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

}  // namespace engine

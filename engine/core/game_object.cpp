/*
 * Keeps an object's cached active flag and scene in step with its place in the hierarchy, and
 * hands its components to the world. SetActive and OnParentChanged both lead to
 * RefreshActiveInHierarchy, which tells the world of a change and then descends into the children.
 * Trigger contacts go straight to the components.
 */
#include "engine/core/game_object.h"

#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

GameObject::GameObject(World& world, Scene& scene, std::string name)
    : world_(world), scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("object '" + name_ + "': layer " + std::to_string(layer) + " is outside 0..31; kept " +
               std::to_string(layer_));
    return;
  }
  layer_ = layer;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActiveInHierarchy();
}

bool GameObject::ShouldBeActiveInHierarchy() const {
  if (!activeSelf_ || constructing_) return false;
  const Transform* parent = transform_.parent();
  // Only the parent's cached flag is read, not the whole chain, so a parent must be refreshed
  // before its children.
  return !parent || parent->gameObject().activeInHierarchy_;
}

void GameObject::RefreshActiveInHierarchy() {
  bool now = ShouldBeActiveInHierarchy();
  if (now == activeInHierarchy_) return;
  // Stored before the world is told, so a nested refresh compares against the new state and
  // children read it from their parent.
  activeInHierarchy_ = now;
  if (now) {
    world_.ActivateComponents(*this);
  } else {
    world_.DeactivateComponents(*this);
  }
  // Callbacks may re-parent or deactivate children: walk a copy and skip those that left.
  std::vector<Transform*> children = transform_.children();
  for (Transform* child : children) {
    if (child->parent() == &transform_) child->gameObject().RefreshActiveInHierarchy();
  }
}

void GameObject::OnParentChanged() {
  // The scene moves first, so the refresh below already works with the new one. An object left
  // without a parent keeps its scene.
  if (const Transform* parent = transform_.parent()) {
    Scene& parentScene = parent->gameObject().scene();
    if (&parentScene != scene_) SetSceneRecursive(parentScene);
  }
  RefreshActiveInHierarchy();
}

void GameObject::SetSceneRecursive(Scene& scene) {
  scene_ = &scene;
  for (Transform* child : transform_.children())
    child->gameObject().SetSceneRecursive(scene);
}

void GameObject::Attach(std::unique_ptr<Component> component, uint8_t steps) {
  Component& attached = *component;
  // These must be set before the world is told, since Awake and OnEnable may run inside that call
  // and use them.
  attached.gameObject_ = this;
  attached.transform_ = &transform_;
  attached.world_ = &world_;
  attached.phaseMask_ = steps;
  components_.push_back(std::move(component));
  world_.OnComponentAttached(attached);
}

void GameObject::SendTriggerEnter(Collider& other) {
  // Index walk: a handler may add components to this object.
  for (size_t i = 0; i < components_.size(); ++i) {
    // This reference survives growth of the list during the handler, which moves the owning
    // pointers and not the components.
    Component& component = *components_[i];
    if (component.destroyPending_) continue;
    try {
      component.OnTriggerEnter(other);
    } catch (const std::exception& e) {
      Log::Exception("OnTriggerEnter of " + name_ + " failed: " + e.what());
    }
  }
}

void GameObject::SendTriggerExit(Collider& other) {
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& component = *components_[i];
    if (component.destroyPending_) continue;
    try {
      component.OnTriggerExit(other);
    } catch (const std::exception& e) {
      Log::Exception("OnTriggerExit of " + name_ + " failed: " + e.what());
    }
  }
}

}  // namespace engine

// Entity: updates its EntityComponents itself, in a fixed order: ascending priority, equal priorities in
// the order added. Parts may live on other objects (listed in the scene) or on the entity's own object.
//
//   auto& entity = object.AddComponent<Entity>();
//   entity.SetListedComponents({&partOnAnotherObject});   // in the scene builder, before Awake
//   // Awake registers the listed parts, then every EntityComponent on the entity's own object.
//
// A component is registered once however often it is added. Its priority is read when it is added.
// Destroyed components drop out on their own; parts added or removed during an update pass take
// effect from the next pass. Entity::GetComponent<T> looks among the registered parts;
// use gameObject().GetComponent<T>() for the engine's lookup on this object.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/framework/entity_component.h"

namespace game {

class Entity : public engine::Component {
 public:
  /// Scene setting: parts that live on other objects. Missing entries are logged and skipped in Awake.
  void SetListedComponents(std::vector<engine::Ref<EntityComponent>> components);

  /// Registers the component and makes this its entity; nothing when it is already registered.
  /// Throws std::invalid_argument for a missing (null or destroyed) component, registering nothing.
  void AddComponent(engine::Ref<EntityComponent> component);

  /// The first registered part, in update order, that is a T; null if none is.
  template <class T>
  T* GetComponent() const {
    for (const Registration& entry : _componentsSorted) {
      if (auto* match = dynamic_cast<T*>(entry.component.get())) return match;
    }
    return nullptr;
  }

  /// Unregisters the component; false when it was not registered.
  template <class T>
  bool RemoveComponent(T* component) {
    return RemoveRegistration(component);
  }

  /// The registered parts in update order.
  std::vector<EntityComponent*> RegisteredComponents() const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  struct Registration {
    engine::Ref<EntityComponent> component;
    int priority;
  };

  bool IsRegistered(const EntityComponent& component) const;
  bool RemoveRegistration(const EntityComponent* component);

  std::vector<engine::Ref<EntityComponent>> _components;
  std::vector<Registration> _componentsSorted;
  std::vector<engine::Ref<EntityComponent>> updateSnapshot_;
};

}  // namespace game

/*
 * Keeps the parts in a list sorted by priority and walks a copy of it each frame.
 * SetListedComponents only stores the scene's list; Awake passes it, and then the object's own
 * parts, through AddComponent, the one place that inserts, so order and uniqueness hold for both
 * sources. A destroyed part leaves a null entry until the next Update erases it, so code that
 * reads the list in between must test for null.
 */
#include "game/framework/entity.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/game_object.h"
#include "engine/log/log.h"

namespace game {

// The list is read in Awake only, so a call after that registers nothing.
void Entity::SetListedComponents(std::vector<engine::Ref<EntityComponent>> components) {
  _components = std::move(components);
}

void Entity::AddComponent(engine::Ref<EntityComponent> component) {
  EntityComponent* added = component.get();
  if (!added) {
    throw std::invalid_argument("Entity::AddComponent: the component is missing (null or destroyed)");
  }
  if (IsRegistered(*added)) return;
  // The value is copied into the registration: a later change on the component cannot upset the
  // sorted order that the search below relies on.
  int priority = added->Priority();
  // After every registration of the same priority: equal priorities keep the order added.
  auto position =
      std::upper_bound(_componentsSorted.begin(), _componentsSorted.end(), priority,
                       [](int value, const Registration& entry) { return value < entry.priority; });
  // With priorities 0, 5, 5, 10 in the list, a new 5 lands at index 3, just before the 10.
  _componentsSorted.insert(position, Registration{component, priority});
  added->SetEntity(*this);
}

bool Entity::IsRegistered(const EntityComponent& component) const {
  return std::any_of(_componentsSorted.begin(), _componentsSorted.end(),
                     [&](const Registration& entry) { return entry.component.get() == &component; });
}

bool Entity::RemoveRegistration(const EntityComponent* component) {
  // Null must be refused here, since an entry whose component was destroyed also yields null and
  // would match.
  if (!component) return false;
  auto found = std::find_if(_componentsSorted.begin(), _componentsSorted.end(),
                            [&](const Registration& entry) { return entry.component.get() == component; });
  if (found == _componentsSorted.end()) return false;
  _componentsSorted.erase(found);
  return true;
}

std::vector<EntityComponent*> Entity::RegisteredComponents() const {
  std::vector<EntityComponent*> parts;
  for (const Registration& entry : _componentsSorted) {
    if (EntityComponent* part = entry.component.get()) parts.push_back(part);
  }
  return parts;
}

void Entity::Awake() {
  for (size_t i = 0; i < _components.size(); ++i) {
    if (!_components[i]) {
      engine::Log::Error("Entity '" + name() + "': listed component " + std::to_string(i) +
                         " is missing; it is not registered");
      continue;
    }
    AddComponent(_components[i]);
  }
  // A part that was also listed is already registered by now, so it keeps its earlier place among
  // equal priorities.
  for (EntityComponent* own : gameObject().GetComponents<EntityComponent>())
    AddComponent(own);
}

void Entity::Update() {
  std::erase_if(_componentsSorted, [](const Registration& entry) { return !entry.component; });
  // A part may add or remove parts while it updates: walk a snapshot (kept to reuse its storage).
  updateSnapshot_.clear();
  for (const Registration& entry : _componentsSorted)
    updateSnapshot_.push_back(entry.component);
  for (const engine::Ref<EntityComponent>& part : updateSnapshot_) {
    // A part destroyed by an earlier one in this same pass reads as null here and is skipped.
    if (EntityComponent* live = part.get()) live->OnEntityUpdate();
  }
}

}  // namespace game

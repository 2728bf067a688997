/*
 * Holds the link back to the entity, set by Entity::AddComponent, and resolves the priority it
 * sorts by.
 */
#include "game/framework/entity_component.h"

#include "game/framework/entity.h"

namespace game {

void EntityComponent::SetEntity(Entity& entity) {
  _entity = &entity;
}

int EntityComponent::Priority() const {
  return _priority == UpdatePriorityEnum::Custom ? _customPriority : static_cast<int>(_priority);
}

}  // namespace game

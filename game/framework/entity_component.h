// EntityComponent: a part of an Entity, updated by the entity in priority order rather than by the engine.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/framework/update_priority_enum.h"

namespace game {

class Entity;

class EntityComponent : public engine::Component {
 public:
  /// The per-frame step, called by the owning entity.
  virtual void OnEntityUpdate() = 0;

  /// The owning entity, or null before it is added to one (or once that entity is destroyed).
  Entity* GetEntity() const { return _entity.get(); }
  void SetEntity(Entity& entity);

  /// _customPriority for Custom, else the enum's value. Lower updates first. Read when the component is
  /// added to its entity: set it before.
  int Priority() const;
  void SetPriority(UpdatePriorityEnum priority) { _priority = priority; }
  /// Used when the priority is Custom.
  void SetCustomPriority(int priority) { _customPriority = priority; }

 private:
  engine::Ref<Entity> _entity;
  UpdatePriorityEnum _priority = UpdatePriorityEnum::Medium;
  int _customPriority = 0;
};

}  // namespace game

// SceneRosterMember<T>: the base of a component type T that its world lists in SceneRoster<T>. It joins
// the roster when it wakes and each time it is enabled, leaves it when its object goes inactive and when
// it is destroyed (see SceneRoster for what stays listed).
//
//   class TentacleTarget : public SceneRosterMember<TentacleTarget> { ... };
//
// A T that overrides Awake, OnEnable, OnDisable or OnDestroy calls this base's version in it.
#pragma once

#include "engine/core/component.h"
#include "game/creature/scene_roster.h"

namespace game {

template <class T>
class SceneRosterMember : public engine::Component {
 protected:
  void Awake() override { Roster().Join(Self()); }
  void OnEnable() override { Roster().Join(Self()); }
  void OnDisable() override { Roster().LeaveIfInactive(Self()); }
  void OnDestroy() override { Roster().Leave(Self()); }

 private:
  SceneRoster<T>& Roster() { return SceneRoster<T>::Of(world()); }
  T& Self() { return static_cast<T&>(*this); }
};

}  // namespace game

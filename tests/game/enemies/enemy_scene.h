// A level for the enemies' tests: EnemyArena (services, ground with a navigation mesh, the creature with
// its detector, the tap overlay, the pooler) around the real creature rig. Tests place enemies from the
// templates, move the creature by hand and read what happens.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/testing/test_world.h"
#include "game/creature/health.h"
#include "game/creature/tentacle_target.h"
#include "game/enemies/enemy_agent.h"
#include "game/framework/observer.h"
#include "game/scenes/enemy_arena.h"
#include "game/scenes/enemy_templates.h"
#include "game/shared/object_pooler.h"

namespace game::testing {

class EnemyScene {
 public:
  explicit EnemyScene(ArenaSettings settings = {}, std::function<void(engine::World&)> extra = nullptr)
      : test([this, settings, extra](engine::World& world) {
          arena = EnemyArena::Build(world, settings);
          if (extra) extra(world);
        }) {
    test.Step();
  }

  engine::World& world() { return test.world(); }
  Observer& hub() { return Observer::Instance(); }
  Health& health() { return *arena.rig.health; }
  engine::Transform& player() { return arena.rig.root->transform(); }

  void StartGame() {
    hub().OnStartGame.Raise();
    test.Step();
  }
  /// An enemy from `source` at `position`, started (one frame passes); the tentacles leave it alone unless
  /// `grabbable`.
  engine::GameObject& Place(const engine::Template& source, engine::Vec3 position, bool grabbable = true) {
    engine::GameObject& made = source.Instantiate(position, engine::math::Identity());
    if (!grabbable) Ungrabbable(made);
    test.Step();
    return made;
  }
  /// Keeps the creature's tentacles off `enemy` (all of its targets).
  static void Ungrabbable(engine::GameObject& enemy) {
    for (TentacleTarget* target : enemy.GetComponentsInChildren<TentacleTarget>(true))
      target->SetInOrderToGrab(false);
  }
  /// Bullets handed out by the pool and still flying.
  int BulletsInFlight() {
    int flying = 0;
    for (engine::GameObject* bullet : Bullets())
      flying += bullet->activeSelf() ? 1 : 0;
    return flying;
  }
  /// Every bullet the pool has made.
  std::vector<engine::GameObject*> Bullets() {
    std::vector<engine::GameObject*> made;
    engine::Transform* holder = arena.services.pooler->transform().Find("BulletPool");
    if (!holder) return made;
    for (engine::Transform* child : holder->children())
      made.push_back(&child->gameObject());
    return made;
  }
  float Distance(engine::Transform& a, engine::Transform& b) {
    return engine::math::Distance(a.position(), b.position());
  }

  EnemyArena arena;
  engine::testing::TestWorld test;
};

}  // namespace game::testing

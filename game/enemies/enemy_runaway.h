// EnemyRunaway: the civilian. Once the try runs it flees the creature over the navigation mesh (straight
// away from it, or around the world origin when chaotic) and leaves play when it gets further than its
// escape distance; it deals no damage and is grabbed and eaten like every enemy.
//
//   civilian.Init(spawnDistanceZ + 3);   // a spawner's escape distance, before the civilian starts
//
// The escape distance gets the creature's "Size" upgrade level added at start. An escape raises the
// target's OnEat (so its spawner forgets it) and deactivates the civilian; it is no eat for the hub.
#pragma once

#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "game/enemies/enemy.h"
#include "game/shared/enemy_settings.h"

namespace engine {
class Animator;
}

namespace game {

class TentacleTarget;

class EnemyRunaway : public Enemy {
 public:
  /// Speed written to "Speed" while chaotic.
  static constexpr float kChaoticAnimationSpeed = 500;

  /// Authored: the flee point the agent follows (a child in the template, re-parented at set-up).
  engine::Ref<engine::Transform> movementTarget;
  /// How far ahead of the civilian the flee point lies.
  float runawayDistance = CivilianSettings{}.runawayDistance;
  /// Authored; not read.
  float playerDistanceToRunaway = 0;
  /// Beyond this distance from the creature the civilian has escaped (strictly greater).
  float destroyDistance = CivilianSettings{}.destroyDistance;
  engine::Ref<TentacleTarget> tentacleTarget;
  engine::Ref<engine::Animator> animator;
  /// Authored; not read.
  float walkSpeed = 0;
  bool chaoticMovement = false;
  /// The agent's speed when the civilian was set up; not read afterwards.
  float startSpeed = 0;

  engine::Animator* Animator() const { return animator.get(); }
  void SetAnimator(engine::Animator* value);

  /// A spawner's escape distance; also detaches the flee point and records the start speed.
  void Init(float newDestroyDistance);
  /// The flee point for the civilian at `civilian` and the creature at `creature` (see the class note).
  engine::Vec3 FleePoint(engine::Vec3 civilian, engine::Vec3 creature) const;

 protected:
  void Start() override;
  void Update() override;

 private:
  void DetachFleePoint();
  void Flee();
  void OnGameStarted();
};

}  // namespace game

// HelicopterEnemy: flies toward the creature; inside stopDistance it hovers, lowers its ladder (0.7 s)
// and drops a paratrooper every spawnPeriod (none while the game is paused); when the creature moves
// away it pulls the ladder up and follows again. Its body tilts forward while it flies. It cannot be
// grabbed: the creature's HelicopterDetector destroys it through the tap mini-game by raising OnDeath,
// which leaves a wreck behind, explodes, shakes the camera and reports the death.
//
// The ladder's release and hide are restarted every frame until the first of them completes, and the
// tilt every frame, as short tweens; none of them needs a running count.
#pragma once

#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/events/event.h"
#include "engine/math/math.h"
#include "game/enemies/enemy.h"
#include "game/enemies/restarted_tween.h"
#include "game/shared/enemy_settings.h"

namespace game {

class ParticleEmitter;

class HelicopterEnemy : public Enemy {
 public:
  static constexpr float kLadderDuration = 0.7f;
  /// The ladder's local height once lowered.
  static constexpr float kLadderDownY = -12;
  static constexpr float kTiltDegrees = 15;
  static constexpr float kTiltDuration = 0.5f;

  /// Closer than this (strictly), the helicopter hovers and drops paratroopers.
  float stopDistance = HelicopterSettings{}.stopDistance;
  float spawnPeriod = HelicopterSettings{}.spawnPeriod;
  /// What is dropped: a template whose root carries an EnemyParatrooper.
  engine::Template enemyToSpawn;
  engine::Ref<ParticleEmitter> explosion;
  engine::Template brokenHelicopter;
  engine::Ref<engine::Transform> ladderTransform;
  engine::Ref<engine::Transform> spawnPosition;
  engine::Ref<engine::Transform> helicopterModelTransform;
  /// Raised by the detector when the tap mini-game is won.
  engine::Event<> OnDeath;
  bool isLadderReleased = false;
  float elapsedTime = 0;
  engine::Vec3 startLadderLocalPos{0};
  engine::Vec3 startModelLocalRot{0};

  engine::Transform* HelicopterModelTransform() const { return helicopterModelTransform.get(); }

 protected:
  void Start() override;
  void Update() override;

 private:
  void Tilt();
  void ReleaseLadder();
  void HideLadder();
  void DropLoop();
  void DropParatrooper();
  void Die();

  RestartedTween tilt_;
};

}  // namespace game

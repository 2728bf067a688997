// EnemyCar: the armed vehicle. It drives up to the creature, keeps its turret turned toward it at all
// times, and inside shot.shotDistance stops and fires a bullet every shot.attackPeriod (the first attack on
// the first frame in range), each shot 0.3 s after its attack on the real clock with a kick of the barrel.
// Grabbing the cabin stops the car for good; grabbing the platform reports it killed. A held car still
// aims and fires until it is eaten.
#pragma once

#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "game/enemies/enemy.h"
#include "game/enemies/restarted_tween.h"
#include "game/shared/enemy_settings.h"

namespace game {

class ParticleEmitter;
class TentacleTarget;

class EnemyCar : public Enemy {
 public:
  static constexpr float kShotDelay = 0.3f;
  static constexpr float kTurretTurnDuration = 0.3f;
  /// How far the barrel kicks back along its local z, and how long each way takes.
  static constexpr float kRecoilDistance = 0.2f;
  static constexpr float kRecoilDuration = 0.1f;

  engine::Ref<TentacleTarget> tentacleTargetCabin;
  engine::Ref<TentacleTarget> tentacleTargetPlatform;
  engine::Ref<ParticleEmitter> shotParticle;
  /// The turret, turned toward the creature.
  engine::Ref<engine::Transform> weaponTransform;
  engine::Ref<engine::Transform> shotPosition;
  /// The barrel that recoils.
  engine::Ref<engine::GameObject> weaponModel;
  /// When the car attacks and fires (see ShotSettings).
  ShotSettings shot = CarShotSettings();
  float elapsedTime = 0;
  bool isAttacking = false;
  /// The barrel's local rest position, taken at start.
  engine::Vec3 startWeaponLocalPos{0};

  bool IsAttacking() const { return isAttacking; }

 protected:
  void Start() override;
  void Update() override;
  virtual void AttackLoop();

 private:
  bool CabinGrabbed() const;
  void Attack();
  void Shoot(engine::Vec3 direction, float distance);
  void Recoil();

  RestartedTween aiming_;
};

}  // namespace game

// Bullet: a pooled shot (pool "Bullet") that flies in a straight line and costs the creature one hit
// point when it touches something with Health; it flies through everything else and goes back to the
// pool after 5 s of game time. Its trail shows 0.1 s after the shot.
//
//   bullet.Init(speed, directionOnTheGround, EnemyType::Shooting);   // right after taking it from the pool
//
// Each Init starts a new flight; the lifetime and trail calls of a flight that has ended (hit, or the
// bullet back in the pool and maybe out again) do nothing.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "game/shared/enemy_type.h"

namespace game {

class ParticleEmitter;

class Bullet : public engine::Component {
 public:
  static constexpr const char* kPoolTag = "Bullet";
  static constexpr float kLifetime = 5;
  static constexpr float kTrailDelay = 0.1f;

  engine::Ref<ParticleEmitter> hitParticle;
  /// The visible bullet, turned to the flight.
  engine::Ref<engine::Transform> model;
  engine::Ref<engine::GameObject> trail;
  /// Units per second.
  engine::Vec3 velocity{0};
  EnemyType shotInvokerType = EnemyType::Runaway;

  /// Starts a flight: `direction` (a unit vector or zero) times `speed`, on behalf of `invoker`.
  void Init(float speed, engine::Vec3 direction, EnemyType invoker);
  /// The number of flights started so far.
  uint32_t flight() const { return flight_; }

 protected:
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  /// Hides the trail and gives the bullet back to its pool; the flight ends.
  void EndFlight();
  void ShowTrail(bool shown);

  uint32_t flight_ = 0;
  bool flying_ = false;
};

}  // namespace game

/*
 * Init gives each flight a number and schedules two delayed calls that carry it. Update moves the
 * bullet, and either a hit or the lifetime call ends the flight through EndFlight. Both check
 * flying_, so whichever comes first returns the object to the pool and the other does nothing.
 */
#include "game/enemies/bullet.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/creature/health.h"
#include "game/framework/delay_handler.h"
#include "game/shared/object_pooler.h"
#include "game/shared/particle_emitter.h"

namespace game {

void Bullet::Init(float speed, engine::Vec3 direction, EnemyType invoker) {
  velocity = direction * speed;
  shotInvokerType = invoker;
  uint32_t thisFlight = ++flight_;
  flying_ = true;
  DelayHandler& delays = DelayHandler::Instance();
  delays.DelayedCallCoroutine(
      kLifetime,
      [this, thisFlight] {
        // Both tests are needed: after a hit at 1 s and a reuse at 2 s, flying_ is true again at 5
        // s, but flight_ is 2 while thisFlight is 1, so the new flight goes on.
        if (flying_ && flight_ == thisFlight) EndFlight();
      },
      *this);
  delays.DelayedCallCoroutine(
      kTrailDelay,
      [this, thisFlight] {
        if (flying_ && flight_ == thisFlight) ShowTrail(true);
      },
      *this);
}

void Bullet::Update() {
  if (velocity == engine::Vec3(0)) return;
  transform().Translate(velocity * world().time().deltaTime());
  if (model) model->SetRotation(engine::math::LookRotation(-engine::math::NormalizedOrZero(velocity)));
}

void Bullet::OnTriggerEnter(engine::Collider& other) {
  Health* health = other.gameObject().GetComponent<Health>();
  if (!health || !flying_) return;
  health->GetDamage(shotInvokerType);
  if (hitParticle) hitParticle->PlayStayOnPosition();
  EndFlight();
}

void Bullet::EndFlight() {
  flying_ = false;
  ShowTrail(false);
  ObjectPooler::Instance().ReturnObject(gameObject(), kPoolTag);
}

void Bullet::ShowTrail(bool shown) {
  if (trail) trail->SetActive(shown);
}

}  // namespace game

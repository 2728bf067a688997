/*
 * Hooks a cabin's grab event at start, so that each grab plays the explosion and, if the world has
 * a camera shake, shakes the camera once.
 */
#include "game/enemies/explosion_on_grab.h"

#include "engine/core/world.h"
#include "engine/effects/camera_shake.h"
#include "game/creature/tentacle_target.h"
#include "game/shared/particle_emitter.h"

namespace game {

void ExplosionOnGrab::Start() {
  if (cabinTentacleTarget) cabinTentacleTarget->OnGrab.Add(*this, [this] { Explode(); });
}

void ExplosionOnGrab::Explode() {
  if (explosion) explosion->PlayStayOnPosition();
  if (engine::CameraShake* shake = engine::CameraShake::Find(world())) shake->ShakeOnce(3, 2, 1, 1);
}

}  // namespace game

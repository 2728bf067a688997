// The values a level gives its creature: hit points, speeds, turn rates, the tentacle rig's reach and
// timings, the camera's follow offset. The levels' content fills these; the defaults play well on their
// own.
#pragma once

#include "engine/math/math.h"

namespace game {

struct CreatureSettings {
  engine::Vec3 position{0};

  // Health and movement.
  int health = 3;
  float moveSpeed = 5;
  float headRotateSpeed = 10;
  float tentaclesRotateSpeed = 5;
  engine::Vec2 idleMovementLimits{0, 0.15f};

  // Tentacles, per skin. [Limit: tentacleCount >= defaultTentacleCount >= 1]
  int tentacleCount = 6;
  int defaultTentacleCount = 2;
  /// Radius of each tentacle's reach sphere, at bone size 1.
  float reachRadius = 3;
  /// Radius of the trigger at each tentacle's tip.
  float tipRadius = 0.45f;
  /// Bones per tentacle, the last one being the tip. [Limit: >= 2]
  int boneCount = 5;
  /// Distance between two bones at rest.
  float boneLength = 0.5f;
  /// Distance of the tentacles from the creature's centre.
  float ringRadius = 0.7f;
  /// Height of the tentacle ring above the creature's origin.
  float ringHeight = 0.4f;
  float breakDistance = 3;
  float eatTime = 0.5f;
  float stretchMultiplier = 1.5f;
  float disconnectSightCoolDown = 0.5f;

  // Body.
  float bodyRadius = 0.8f;
  float bodyHeight = 1.6f;
  /// The mouth, from the creature's origin.
  engine::Vec3 mouthOffset{0, 1.4f, 0};

  // Camera.
  engine::Vec3 cameraOffset{0, 12, -10};
  float cameraSmoothTime = 0.3f;

  // Sounds.
  float grabPitch = 1;
};

}  // namespace game

// The values a level gives its creature: hit points, speeds, turn rates, the tentacle rig's reach and
// timings, the camera's follow offset. Each tunable has its one default here, next to the inclusive limit
// the content reader holds it to (the constant of the same name with a `k`); game.json and the levels
// override the defaults, and the creature's components start from them too.
#pragma once

#include "engine/math/math.h"
#include "game/shared/limit.h"

namespace game {

struct CreatureSettings {
  /// Where the creature starts, on the ground: x and z within the ground, y at most kMaxStartHeight.
  engine::Vec3 position{0};
  static constexpr float kMaxStartHeight = 0.5f;

  // Health and movement.
  int health = 3;  ///< [Limit: 1..1000]
  static constexpr IntLimit kHealth{1, 1000};
  /// Metres per second; size upgrades raise it. [Limit: 0.1..100]
  float moveSpeed = 5;
  static constexpr Limit kMoveSpeed{0.1f, 100};
  /// Turn rate factors (fraction of the remaining turn per second). [Limit: 0..1000]
  float headRotateSpeed = 10;
  float tentaclesRotateSpeed = 5;
  static constexpr Limit kRotateSpeed{0, 1000};
  /// The idle bob's two local heights (x, then y).
  engine::Vec2 idleMovementLimits{0, 0.15f};

  // Tentacles, per skin. [Limit: 16 >= tentacleCount >= defaultTentacleCount >= 1]
  int tentacleCount = 6;
  int defaultTentacleCount = 2;
  static constexpr IntLimit kTentacleCount{1, 16};
  /// Radius of each tentacle's reach sphere, at bone size 1. [Limit: 0.5..50]
  float reachRadius = 3;
  static constexpr Limit kReachRadius{0.5f, 50};
  /// Radius of the trigger at each tentacle's tip. [Limit: 0.05..5]
  float tipRadius = 0.45f;
  static constexpr Limit kTipRadius{0.05f, 5};
  /// Bones per tentacle, the last one being the tip. [Limit: >= 2]
  int boneCount = 5;
  /// Distance between two bones at rest.
  float boneLength = 0.5f;
  /// Distance of the tentacles from the creature's centre.
  float ringRadius = 0.7f;
  /// Height of the tentacle ring above the creature's origin.
  float ringHeight = 0.4f;
  /// Metres between a tentacle and its target beyond which it lets go. [Limit: 0.1..100]
  float breakDistance = 3;
  static constexpr Limit kBreakDistance{0.1f, 100};
  /// Seconds of the pull to the mouth. [Limit: 0.05..10]
  float eatTime = 0.5f;
  static constexpr Limit kEatTime{0.05f, 10};
  /// Factor on the stretch bone's length when reaching. [Limit: 0.1..10]
  float stretchMultiplier = 1.5f;
  static constexpr Limit kStretchMultiplier{0.1f, 10};
  /// Seconds without reach after every release. [Limit: 0..10]
  float disconnectSightCoolDown = 0.5f;
  static constexpr Limit kDisconnectSightCoolDown{0, 10};

  // Body.
  float bodyRadius = 0.8f;
  float bodyHeight = 1.6f;
  /// The mouth, from the creature's origin.
  engine::Vec3 mouthOffset{0, 1.4f, 0};

  // Camera.
  /// From the creature to the camera. [Limit: each component -100..100]
  engine::Vec3 cameraOffset{0, 12, -10};
  static constexpr Limit kCameraOffset{-100, 100};
  /// [Limit: 0.01..5]
  float cameraSmoothTime = 0.3f;
  static constexpr Limit kCameraSmoothTime{0.01f, 5};

  // Sounds.
  /// [Limit: 0.1..3]
  float grabPitch = 1;
  static constexpr Limit kGrabPitch{0.1f, 3};
};

}  // namespace game

// The animation-controller parameters the enemies write, hashed once at compile time. Enemy templates
// declare the ones their controller reads (Animator::AddParameter with these names).
#pragma once

#include <cstdint>

#include "engine/animation/animator_hash.h"

namespace game {

struct EnemyAnimatorParams {
  static constexpr const char* kMoving = "Moving";
  static constexpr const char* kSpeed = "Speed";
  static constexpr const char* kShooting = "Shooting";
  static constexpr const char* kAttack = "Attack";
  static constexpr const char* kOnLadder = "OnLadder";

  static constexpr int32_t Moving = engine::AnimatorHash(kMoving);
  static constexpr int32_t Speed = engine::AnimatorHash(kSpeed);
  static constexpr int32_t Shooting = engine::AnimatorHash(kShooting);
  static constexpr int32_t Attack = engine::AnimatorHash(kAttack);
  static constexpr int32_t OnLadder = engine::AnimatorHash(kOnLadder);
};

}  // namespace game

// WeaponRecoil (on a gun): kicks the gun back to recoilPosition and home again at each of the soldier's
// shots, 0.1 s each way; a kick still running is finished first.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"

namespace game {

class EnemyShooting;

class WeaponRecoil : public engine::Component {
 public:
  static constexpr float kKickDuration = 0.1f;

  engine::Ref<EnemyShooting> enemyShooting;
  /// Authored: the gun's local position at the end of the kick.
  engine::Vec3 recoilPosition{0};
  /// The gun's local position at start.
  engine::Vec3 startLocalPos{0};

 protected:
  void Start() override;

 private:
  void Kick();
};

}  // namespace game

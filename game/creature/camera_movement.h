// CameraMovement: the camera follows the creature with a damped lag, after every frame's updates, from
// target + offset. Size upgrades raise and pull back the offset (IncreaseOffset); ResetOffset restores
// the offset the camera started with.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"

namespace game {

class CameraMovement : public engine::Component {
 public:
  static constexpr float kOffsetBackPerRise = -0.83f;

  engine::Ref<engine::Transform> target;
  /// From the target to the camera's goal.
  engine::Vec3 offset{0, 10, -8};
  /// Seconds the spring takes to settle. [Limit: > 0; smaller values count as 0.0001]
  float smoothTime = 0.3f;
  /// The spring's state.
  engine::Vec3 velocity{0};

  engine::Vec3 StartOffset() const { return startOffset; }
  /// offset.y += step, offset.z += step x -0.83.
  void IncreaseOffset(float step);
  void ResetOffset() { offset = startOffset; }

  /// One critically damped spring step from `current` toward `goal` over `deltaTime`, updating `velocity`;
  /// never passes the goal.
  static engine::Vec3 SmoothDamp(engine::Vec3 current, engine::Vec3 goal, engine::Vec3& velocity,
                                 float smoothTime, float deltaTime);

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  engine::Vec3 startOffset{0};
};

}  // namespace game

// CameraShake: shakes the camera it sits beside. Each request is a ShakeInstance; the live ones add up
// into positionOffset and rotationOffset, which the camera's view adds on top of its transform
// (Camera::ViewPose), so whatever moves the camera object is never fought.
//
//   if (CameraShake* shaker = CameraShake::Find(world())) shaker->ShakeOnce(2, 5, 0.3f, 0.1f);
//
// ShakeOnce(magnitude, roughness, fadeInTime, fadeOutTime): the shake's strength rises linearly from 0 to
// magnitude over fadeInTime, is at full strength at that moment only, then falls linearly to 0 over
// fadeOutTime, when it is removed. Roughness is how fast the noise swings (swings per second). Position
// offsets are magnitude x positionInfluence (camera axes, units), rotation offsets magnitude x
// rotationInfluence (Euler degrees). Shakes advance in LateUpdate in scaled time (frozen at time scale 0).
// The noise is seeded from the world's seed and the order of requests, so a replay shakes alike.
// Limits: no sustained (manually stopped) shakes; a disabled shaker keeps its shakes frozen and the camera
// view leaves its offsets out.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/effects/shake_instance.h"
#include "engine/math/math.h"
#include "engine/random/random.h"

namespace engine {

class CameraShake : public Component {
 public:
  /// The first shaker on an active object of the world, or null.
  static CameraShake* Find(const World& world);

  /// Starts a new shake; it adds to those already running.
  void ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime);

  Vec3 positionOffset() const { return positionOffset_; }
  /// Euler angles in degrees.
  Vec3 rotationOffset() const { return rotationOffset_; }
  const std::vector<ShakeInstance>& shakes() const { return shakes_; }

  /// Units of position offset per unit of magnitude, along the camera's right, up and forward axes.
  Vec3 positionInfluence() const { return positionInfluence_; }
  void SetPositionInfluence(Vec3 influence) { positionInfluence_ = influence; }
  /// Degrees of rotation offset per unit of magnitude about x, y and z.
  Vec3 rotationInfluence() const { return rotationInfluence_; }
  void SetRotationInfluence(Vec3 influence) { rotationInfluence_ = influence; }

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  void SumOffsets();

  std::vector<ShakeInstance> shakes_;
  Random random_;
  Vec3 positionInfluence_{0.15f, 0.15f, 0.15f};
  Vec3 rotationInfluence_{1, 1, 1};
  Vec3 positionOffset_{0};
  Vec3 rotationOffset_{0};
};

}  // namespace engine

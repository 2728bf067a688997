// Camera: where the scene is seen from, with a perspective lens. Data only; the window front end draws
// through Camera::Main.
//
//   auto& camera = object.AddComponent<Camera>();
//   object.SetTag("MainCamera");
//   object.AddComponent<CameraShake>();      // optional: its offsets join the view
//   Pose view = camera.ViewPose();           // what the front end renders from
//
// The view is the object's world position and rotation, plus the offsets of an active CameraShake on the
// same object: the position offset along the camera's own axes, the rotation offset (Euler degrees) turned
// on top of its rotation.
#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/graphics/pose.h"
#include "engine/math/color.h"

namespace engine {

class World;

class Camera : public Component {
 public:
  /// The camera of an active object tagged "MainCamera", else the first camera found, else null.
  static Camera* Main(const World& world);

  /// Vertical, in degrees. [Limit: 1..179] Clamped.
  float fieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees);
  float nearClip() const { return nearClip_; }
  float farClip() const { return farClip_; }
  /// [Limit: 0 < near < far] Other values log a warning and keep the planes as they were.
  void SetClipPlanes(float nearClip, float farClip);
  Color clearColor() const { return clearColor_; }
  void SetClearColor(Color color) { clearColor_ = color; }

  Pose ViewPose() const;
  /// Where a world point shows on a screen of `screenSize` pixels (origin bottom-left, y up), through the
  /// view pose and this lens as the window draws them; nothing for a point at or behind the camera.
  std::optional<Vec2> WorldToScreenPoint(Vec3 point, Vec2 screenSize) const;

 private:
  float fieldOfView_ = 60;
  float nearClip_ = 0.3f;
  float farClip_ = 1000;
  Color clearColor_{0.19f, 0.3f, 0.47f, 1};
};

}  // namespace engine

/*
 * Picks the camera to draw from, guards its lens values and projects world points to the screen.
 * WorldToScreenPoint builds its view from ViewPose, so projected points include the same shake as
 * the rendered view.
 */
#include "engine/graphics/camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/effects/camera_shake.h"
#include "engine/log/log.h"

namespace engine {

Camera* Camera::Main(const World& world) {
  std::vector<Camera*> cameras = world.FindObjectsOfType<Camera>();
  for (Camera* camera : cameras) {
    if (camera->gameObject().CompareTag("MainCamera")) return camera;
  }
  return cameras.empty() ? nullptr : cameras.front();
}

void Camera::SetFieldOfView(float degrees) {
  fieldOfView_ = std::clamp(degrees, 1.0f, 179.0f);
}

void Camera::SetClipPlanes(float nearClip, float farClip) {
  // Written as a negated test so that NaN, which fails every comparison, is rejected too.
  if (!(nearClip > 0 && farClip > nearClip)) {
    Log::Warning("graphics: camera on '" + gameObject().name() + "' cannot clip at " +
                 std::to_string(nearClip) + " .. " + std::to_string(farClip) + "; kept " +
                 std::to_string(nearClip_) + " .. " + std::to_string(farClip_));
    return;
  }
  nearClip_ = nearClip;
  farClip_ = farClip;
}

Pose Camera::ViewPose() const {
  Pose pose{transform().position(), transform().rotation()};
  const CameraShake* shake = GetComponent<CameraShake>();
  if (!shake || !shake->isActiveAndEnabled()) return pose;
  // Uses the rotation before the shake turns it, so this must come before the next line.
  pose.position += pose.rotation * shake->positionOffset();
  pose.rotation = glm::normalize(pose.rotation * math::FromEuler(shake->rotationOffset()));
  return pose;
}

std::optional<Vec2> Camera::WorldToScreenPoint(Vec3 point, Vec2 screenSize) const {
  if (!(screenSize.x > 0 && screenSize.y > 0)) return std::nullopt;
  const Pose pose = ViewPose();
  // The inverse of the pose: move the camera to the origin, then undo its rotation; the conjugate
  // is the inverse only for a unit quaternion.
  const glm::mat4 view =
      glm::mat4_cast(glm::conjugate(pose.rotation)) * glm::translate(glm::mat4(1), -pose.position);
  const glm::mat4 projection =
      glm::perspectiveLH_NO(glm::radians(fieldOfView_), screenSize.x / screenSize.y, nearClip_, farClip_);
  const glm::vec4 clip = projection * view * glm::vec4(point, 1);
  if (clip.w <= 1e-6f) return std::nullopt;
  const Vec2 ndc = Vec2(clip.x, clip.y) / clip.w;
  // Maps -1..1 to pixels: (0, 0) on an 800 x 600 screen gives (400, 300). Points outside the view
  // give coordinates beyond the screen.
  return (ndc + Vec2(1)) * 0.5f * screenSize;
}

}  // namespace engine

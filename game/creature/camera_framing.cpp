/*
 * Sets the vertical field of view of the camera on the same object each LateUpdate, from the
 * current screen size, so a resized or turned screen is picked up on the next frame.
 */
#include "game/creature/camera_framing.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/graphics/camera.h"
#include "engine/input/input.h"

namespace game {

float CameraFraming::FieldOfViewFor(float aspect, float landscapeFieldOfView, float maxFieldOfView) {
  // Written as a negated test so that a NaN aspect also takes this way out.
  if (!(aspect > 0) || aspect >= 1) return landscapeFieldOfView;
  // Upright, the screen's height is the flipped screen's width: tan(v/2) = tan(base/2) / aspect.
  float half = std::tan(glm::radians(landscapeFieldOfView) * 0.5f) / aspect;
  float degrees = glm::degrees(2 * std::atan(half));
  // From 60 degrees, aspect 0.8 gives about 71.6 and aspect 0.5 about 98.2, cut to a maximum of
  // 80. The inner max keeps the bounds in order, which std::clamp requires.
  return std::clamp(degrees, landscapeFieldOfView, std::max(landscapeFieldOfView, maxFieldOfView));
}

void CameraFraming::LateUpdate() {
  engine::Camera* camera = gameObject().GetComponent<engine::Camera>();
  const engine::Input& input = world().input();
  if (!camera || input.screenHeight() <= 0) return;
  float aspect = static_cast<float>(input.screenWidth()) / static_cast<float>(input.screenHeight());
  camera->SetFieldOfView(FieldOfViewFor(aspect, landscapeFieldOfView, maxFieldOfView));
}

}  // namespace game

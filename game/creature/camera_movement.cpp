/*
 * Moves the camera toward target plus offset with a spring whose velocity carries over from frame
 * to frame. Changing the offset only moves the goal, so the camera glides to the new place.
 */
#include "game/creature/camera_movement.h"

#include <algorithm>

#include "engine/core/world.h"

namespace game {

using engine::Vec3;

namespace {
constexpr float kMinimumSmoothTime = 0.0001f;
}

void CameraMovement::Start() {
  startOffset = offset;
}

void CameraMovement::LateUpdate() {
  if (!target) return;
  Vec3 goal = target->position() + offset;
  transform().SetPosition(
      SmoothDamp(transform().position(), goal, velocity, smoothTime, world().time().deltaTime()));
}

void CameraMovement::IncreaseOffset(float step) {
  offset.y += step;
  offset.z += step * kOffsetBackPerRise;
}

Vec3 CameraMovement::SmoothDamp(Vec3 current, Vec3 goal, Vec3& velocity, float smoothTime, float deltaTime) {
  // A smooth time of 0.3 gives omega of about 6.7; the floor keeps a zero from dividing.
  float omega = 2.0f / std::max(kMinimumSmoothTime, smoothTime);
  float x = omega * deltaTime;
  float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vec3 change = current - goal;
  Vec3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * k;
  Vec3 result = goal + (change + temp) * k;
  // Past the goal as seen from where we came from: stop on it.
  if (glm::dot(goal - current, result - goal) > 0) {
    result = goal;
    // Leftover velocity would carry the camera off the goal again on the next step.
    velocity = Vec3(0);
  }
  return result;
}

}  // namespace game

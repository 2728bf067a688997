// A capsule collider: a cylinder with hemispherical ends along one local axis. The height (end to end,
// caps included) scales with that axis of the object's world scale, the radius with the larger of the two
// others; a height below twice the radius gives a sphere.
#pragma once

#include <cstdint>

#include "engine/physics/collider.h"

namespace engine {

enum class CapsuleDirection : uint8_t { X = 0, Y = 1, Z = 2 };

class CapsuleCollider final : public Collider {
 public:
  /// In the object's local space.
  Vec3 center() const { return center_; }
  void SetCenter(Vec3 center) {
    center_ = center;
    ShapeChanged();
  }
  float radius() const { return radius_; }
  /// [Limit: >= 0] A negative or non-finite radius is logged and 0 is used.
  void SetRadius(float radius);
  float height() const { return height_; }
  /// [Limit: >= 0] A negative or non-finite height is logged and 0 is used.
  void SetHeight(float height);
  CapsuleDirection direction() const { return direction_; }
  void SetDirection(CapsuleDirection direction) {
    direction_ = direction;
    ShapeChanged();
  }

 protected:
  WorldShape ShapeAt(const Pose& pose) const override;

 private:
  Vec3 center_{0};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  CapsuleDirection direction_ = CapsuleDirection::Y;
};

}  // namespace engine

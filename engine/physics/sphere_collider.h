// A sphere collider: a centre in the object's local space and a radius, scaled by the largest axis of the
// object's world scale.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class SphereCollider final : public Collider {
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

 protected:
  WorldShape ShapeAt(const Pose& pose) const override;

 private:
  Vec3 center_{0};
  float radius_ = 0.5f;
};

}  // namespace engine

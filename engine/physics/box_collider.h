// A box collider: a centre and a size in the object's local space, turned and scaled with the object.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider final : public Collider {
 public:
  /// In the object's local space.
  Vec3 center() const { return center_; }
  void SetCenter(Vec3 center) {
    center_ = center;
    ShapeChanged();
  }
  /// Full edge lengths in the object's local space.
  Vec3 size() const { return size_; }
  /// [Limit: each >= 0] Negative or non-finite edges are logged and 0 is used for them.
  void SetSize(Vec3 size);

 protected:
  WorldShape ShapeAt(const Pose& pose) const override;

 private:
  Vec3 center_{0};
  Vec3 size_{1};
};

}  // namespace engine

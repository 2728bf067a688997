// Position, rotation and scale of a game object, local to its parent, with world values derived on demand.
// Every game object has exactly one; it shares the object's lifetime (Ref<Transform> reads as missing once
// the object is destroyed). Setting world values converts them through the parent chain.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/life_token.h"
#include "engine/math/math.h"

namespace engine {

class GameObject;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(GameObject& owner);
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }
  LifeToken* lifeToken() const;

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return math::ToEuler(localRotation_); }
  void SetLocalPosition(Vec3 position);
  void SetLocalRotation(Quat rotation);
  void SetLocalScale(Vec3 scale);
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(math::FromEuler(degrees)); }

  Vec3 position() const {
    Refresh();
    return worldPosition_;
  }
  Quat rotation() const {
    Refresh();
    return worldRotation_;
  }
  /// World scale as the product of the local scales up the chain (rotation-induced skew is ignored).
  Vec3 lossyScale() const {
    Refresh();
    return worldScale_;
  }
  Vec3 eulerAngles() const { return math::ToEuler(rotation()); }
  void SetPosition(Vec3 position);
  void SetRotation(Quat rotation);
  void SetEulerAngles(Vec3 degrees) { SetRotation(math::FromEuler(degrees)); }
  void SetPositionAndRotation(Vec3 position, Quat rotation);

  Vec3 forward() const { return rotation() * math::kForward; }
  Vec3 right() const { return rotation() * math::kRight; }
  Vec3 up() const { return rotation() * math::kUp; }

  /// Moves by `delta`, given in this transform's own axes (Space::Self) or in world axes.
  void Translate(Vec3 delta, Space space = Space::Self);
  /// Turns so that forward points at `worldPoint`.
  void LookAt(Vec3 worldPoint, Vec3 worldUp = math::kUp);

  Vec3 TransformPoint(Vec3 localPoint) const;
  Vec3 InverseTransformPoint(Vec3 worldPoint) const;
  Vec3 TransformDirection(Vec3 localDirection) const { return rotation() * localDirection; }
  Vec3 InverseTransformDirection(Vec3 worldDirection) const;

  Transform* parent() const { return parent_; }
  /// Re-parents (null: no parent). With `worldPositionStays` the world position, rotation and scale are
  /// kept and the local values recomputed; otherwise the local values are kept. Refuses (and logs) a
  /// parent that is this transform or one of its descendants. The object joins the parent's scene and its
  /// active state follows the new parent at once.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform& root();
  /// Changes whenever this transform or one of its ancestors gets a new parent, and only then: a
  /// cache of something found up the chain (the body a collider belongs to) stays good while it holds.
  uint64_t lineage() const { return lineage_; }
  bool IsChildOf(const Transform& ancestor) const;

  int childCount() const { return static_cast<int>(children_.size()); }
  /// [Limit: 0 <= index < childCount()]
  Transform& GetChild(int index) const { return *children_.at(static_cast<size_t>(index)); }
  const std::vector<Transform*>& children() const { return children_; }
  /// A direct child by name, or a descendant by a path of names separated by '/'; null if none.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  /// Moves this transform to the end of its parent's children (drawn over its siblings); nothing without a
  /// parent.
  void SetAsLastSibling();

 private:
  friend class GameObject;
  friend class World;

  void MarkDirty() { dirty_ = true; }
  /// Brings the world values up to date. A root with unchanged local values has nothing to do.
  void Refresh() const {
    if (parent_ || dirty_) RefreshChain();
  }
  void RefreshChain() const;
  void DetachFromParent();
  /// Gives this transform and everything below it a new lineage.
  void RenewLineage();

  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;

  uint64_t lineage_;
  Vec3 localPosition_{0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1};

  // World values, recomputed when read after a change of the local values (dirty_) or of the parent's
  // world values. Each recomputation takes a new stamp; a child compares the parent's stamp with the one
  // it last built on. A write therefore touches only the written transform, not everything below it: a
  // moving enemy's dozens of parts are visited when something reads them, not once more for every write.
  mutable Vec3 worldPosition_{0};
  mutable Quat worldRotation_{1, 0, 0, 0};
  mutable Vec3 worldScale_{1};
  mutable uint64_t worldStamp_ = 0;
  mutable uint64_t parentStampSeen_ = 0;
  mutable bool dirty_ = true;
};

}  // namespace engine

/*
 * Keeps a tree of transforms whose world values are worked out when read. Setters store local
 * values and mark their own transform dirty; the world setters first convert through the parent. A
 * read goes through RefreshChain, which brings the chain up to date from the root down and
 * recomputes where a local value or the parent's stamp has changed. SetParent relinks the tree,
 * renews lineages and then tells the owning object.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <atomic>

#include "engine/core/game_object.h"
#include "engine/log/log.h"

namespace engine {
namespace {

// Undoes a scale per axis. An axis scaled to zero has no inverse and gives 0 instead of infinity:
// (6, 4, 5) by (2, 0, 1) is (3, 0, 5).
Vec3 SafeDivide(Vec3 v, Vec3 by) {
  return {by.x != 0 ? v.x / by.x : 0, by.y != 0 ? v.y / by.y : 0, by.z != 0 ? v.z / by.z : 0};
}

// Lineages are never reused, so a value cached for one chain cannot match another.
uint64_t NewLineage() {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

Transform::Transform(GameObject& owner) : owner_(owner), lineage_(NewLineage()) {}

LifeToken* Transform::lifeToken() const {
  return owner_.lifeToken();
}

// Writing the bits a transform already holds moves nothing: its world values, and those below it, stay
// current. A third of the rotations the game writes in a frame are the ones already held.
void Transform::SetLocalPosition(Vec3 position) {
  if (math::SameBits(position, localPosition_)) return;
  localPosition_ = position;
  MarkDirty();
}

void Transform::SetLocalRotation(Quat rotation) {
  // Most rotations come in at unit length, for which normalising gives back the very same bits.
  Quat unit = glm::dot(rotation, rotation) == 1.0f ? rotation : glm::normalize(rotation);
  if (math::SameBits(unit, localRotation_)) return;
  localRotation_ = unit;
  MarkDirty();
}

void Transform::SetLocalScale(Vec3 scale) {
  if (math::SameBits(scale, localScale_)) return;
  localScale_ = scale;
  MarkDirty();
}

void Transform::SetPosition(Vec3 position) {
  if (!parent_) {
    SetLocalPosition(position);
    return;
  }
  // Reverses the composition in RefreshChain: take off the parent's position, then its rotation,
  // then its scale. Under an unrotated parent at x = 10 with scale 2, world x = 14 is stored as
  // local (14 - 10) / 2 = 2.
  Vec3 relative = glm::inverse(parent_->rotation()) * (position - parent_->position());
  SetLocalPosition(SafeDivide(relative, parent_->lossyScale()));
}

void Transform::SetRotation(Quat rotation) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(Vec3 position, Quat rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

void Transform::Translate(Vec3 delta, Space space) {
  SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::LookAt(Vec3 worldPoint, Vec3 worldUp) {
  Vec3 direction = worldPoint - position();
  // A point closer than the epsilon gives no usable direction, so the rotation stays as it is.
  if (glm::length(direction) > math::kNormalizeEpsilon) SetRotation(math::LookRotation(direction, worldUp));
}

Vec3 Transform::TransformPoint(Vec3 localPoint) const {
  Refresh();
  return worldPosition_ + worldRotation_ * (worldScale_ * localPoint);
}

Vec3 Transform::InverseTransformPoint(Vec3 worldPoint) const {
  Refresh();
  return SafeDivide(glm::inverse(worldRotation_) * (worldPoint - worldPosition_), worldScale_);
}

Vec3 Transform::InverseTransformDirection(Vec3 worldDirection) const {
  return glm::inverse(rotation()) * worldDirection;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent == this || (parent && parent->IsChildOf(*this))) {
    Log::Error("transform: cannot make '" + owner_.name() + "' a child of itself or of its own descendant");
    return;
  }
  // Read through the old parent, so this must come before the detach.
  Vec3 keptPosition = position();
  Quat keptRotation = rotation();
  Vec3 keptScale = lossyScale();

  DetachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  RenewLineage();
  // Built on another parent now, whatever the local values end up being.
  MarkDirty();

  if (worldPositionStays) {
    Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3(1);
    // Written without the setter because the transform is still dirty from above. World scale 3
    // under a parent of scale 2 becomes local 1.5.
    localScale_ = SafeDivide(keptScale, parentScale);
    SetPosition(keptPosition);
    SetRotation(keptRotation);
  }
  owner_.OnParentChanged();
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

Transform& Transform::root() {
  Transform* top = this;
  while (top->parent_)
    top = top->parent_;
  return *top;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  // The walk starts here, so a transform counts as a child of itself.
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  // Consumes one name per round: "A/B" looks for a child A, then for B among A's children. Among
  // siblings of the same name the first wins. An empty path gives null.
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const Transform* child : current->children_) {
      if (child->owner_.name() == name) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return current == this ? nullptr : const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetAsLastSibling() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  auto it = std::find(siblings.begin(), siblings.end(), this);
  // Rotating keeps the order of the others: moving B in A B C D gives A C D B.
  if (it != siblings.end()) std::rotate(it, it + 1, siblings.end());
}

void Transform::RenewLineage() {
  // Descendants get new numbers too, because their chain of ancestors has changed as well.
  lineage_ = NewLineage();
  for (Transform* child : children_)
    child->RenewLineage();
}

void Transform::RefreshChain() const {
  // Refreshing the parent first settles its stamp. If that went from 3 to 4 while this transform
  // last built on 3, the values here are stale even though no local value changed.
  if (parent_) {
    parent_->Refresh();
    if (parentStampSeen_ != parent_->worldStamp_) dirty_ = true;
  }
  if (!dirty_) return;
  if (parent_) {
    parentStampSeen_ = parent_->worldStamp_;
    worldPosition_ =
        parent_->worldPosition_ + parent_->worldRotation_ * (parent_->worldScale_ * localPosition_);
    worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
    worldScale_ = parent_->worldScale_ * localScale_;
  } else {
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  // Makes the children recompute on their next read.
  ++worldStamp_;
  dirty_ = false;
}

}  // namespace engine

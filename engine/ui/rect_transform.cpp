/*
 * Works out element rectangles on demand and keeps elements in place when the layout changes. No
 * rectangle is stored: rect() asks parentRect(), which asks the parent's rect() in turn, up to a
 * root canvas or an object with no rectangle. The layout setters go through ChangeLayout, which
 * measures, applies the change, restores the anchored position and hands any change of rectangle
 * to KeepChildrenAnchored for the objects below.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"

namespace engine {
namespace {

Vec2 Lerp2(Vec2 a, Vec2 b, Vec2 t) {
  return a + (b - a) * t;
}

}  // namespace

void RectTransform::Awake() {
  world().System<EventSystem>().registry().Add(*this);
}

void RectTransform::OnDestroy() {
  // The lookup can give null, and then there is no registry left to leave.
  if (EventSystem* events = world().FindSystem<EventSystem>()) events->registry().Remove(*this);
}

UiRect RectTransform::RectInParent(UiRect parentRect, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                                   Vec2 sizeDelta) {
  // Only the parent's size matters here, not where its rectangle lies. A 200 x 100 parent, anchors
  // (0, 0) to (1, 0.5), sizeDelta (-20, 10) and a centred pivot give size (180, 60) and the
  // rectangle (-90, -30) to (90, 30).
  Vec2 size = parentRect.size() * (anchorMax - anchorMin) + sizeDelta;
  Vec2 min = -pivot * size;
  return {min, min + size};
}

UiRect RectTransform::RectIn(UiRect parent) const {
  return RectInParent(parent, anchorMin_, anchorMax_, pivot_, sizeDelta_);
}

Vec2 RectTransform::AnchorReference(UiRect parent) const {
  // With both anchors at one point the pivot has no effect. With x anchors 0 and 1, pivot 0.25 and
  // a parent spanning -100 to 100, the reference is -100 + 200 * 0.25 = -50.
  return parent.min + parent.size() * Lerp2(anchorMin_, anchorMax_, pivot_);
}

UiRect RectTransform::parentRect() const {
  const Transform* parent = transform().parent();
  if (!parent) return {};
  const GameObject& above = parent->gameObject();
  // A root canvas drives its own rectangle from the screen.
  if (const Canvas* canvas = above.GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
    return canvas->rect();
  }
  if (const RectTransform* rect = above.GetComponent<RectTransform>()) return rect->rect();
  return {};
}

UiRect RectTransform::rect() const {
  return RectIn(parentRect());
}
Vec2 RectTransform::size() const {
  return rect().size();
}

Vec2 RectTransform::anchoredPosition() const {
  return Vec2(transform().localPosition()) - AnchorReference(parentRect());
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
  Vec3 local = transform().localPosition();
  Vec2 placed = AnchorReference(parentRect()) + position;
  if (placed != Vec2(local)) transform().SetLocalPosition(Vec3(placed, local.z));
}

template <class Change>
void RectTransform::ChangeLayout(Change&& change) {
  // The parent rectangle and the anchored position must be read before change() runs, because
  // AnchorReference depends on the anchors and pivot being changed.
  UiRect parent = parentRect();
  Vec2 anchored = Vec2(transform().localPosition()) - AnchorReference(parent);
  UiRect before = RectIn(parent);
  change();
  Vec3 local = transform().localPosition();
  Vec2 placed = AnchorReference(parent) + anchored;
  if (placed != Vec2(local)) transform().SetLocalPosition(Vec3(placed, local.z));
  UiRect after = RectIn(parent);
  if (before != after) KeepChildrenAnchored(transform(), before, after);
}

void RectTransform::SetAnchorMin(Vec2 anchor) {
  ChangeLayout([&] { anchorMin_ = anchor; });
}
void RectTransform::SetAnchorMax(Vec2 anchor) {
  ChangeLayout([&] { anchorMax_ = anchor; });
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  ChangeLayout([&] {
    anchorMin_ = min;
    anchorMax_ = max;
  });
}
void RectTransform::SetPivot(Vec2 pivot) {
  ChangeLayout([&] { pivot_ = pivot; });
}
void RectTransform::SetSizeDelta(Vec2 sizeDelta) {
  ChangeLayout([&] { sizeDelta_ = sizeDelta; });
}

void RectTransform::StretchToParent() {
  ChangeLayout([&] {
    anchorMin_ = Vec2(0);
    anchorMax_ = Vec2(1);
    sizeDelta_ = Vec2(0);
  });
  // ChangeLayout has kept the old anchored position, so the element would still be offset from its
  // parent without this.
  SetAnchoredPosition(Vec2(0));
}

void RectTransform::KeepChildrenAnchored(const Transform& parent, UiRect before, UiRect after) {
  for (Transform* child : parent.children()) {
    auto* rect = child->gameObject().GetComponent<RectTransform>();
    if (!rect) continue;
    // The shift is the distance the child's reference point travels. If the parent's x range grows
    // from -50..50 to -100..100, a child anchored at the right edge moves by 50 and a centred one
    // stays.
    Vec2 shift = rect->AnchorReference(after) - rect->AnchorReference(before);
    if (shift != Vec2(0)) child->SetLocalPosition(child->localPosition() + Vec3(shift, 0));
    UiRect childBefore = rect->RectIn(before);
    UiRect childAfter = rect->RectIn(after);
    // A child of fixed size keeps its local rectangle, so the descent ends there: its own children
    // are placed relative to it and move along with it.
    if (childBefore != childAfter) KeepChildrenAnchored(*child, childBefore, childAfter);
  }
}

Vec2 RectTransform::ScreenToLocal(const Transform& space, Vec2 screenPoint) {
  // The point takes the z of the element's own position, so it lies in the plane of the pivot
  // before being brought into local space.
  return Vec2(space.InverseTransformPoint(Vec3(screenPoint, space.position().z)));
}

Vec2 RectTransform::LocalToScreen(const Transform& space, Vec2 localPoint) {
  return Vec2(space.TransformPoint(Vec3(localPoint, 0)));
}

UiRect RectTransform::ScreenRect() const {
  UiRect local = rect();
  Vec2 corners[4] = {LocalToScreen(local.min), LocalToScreen({local.min.x, local.max.y}),
                     LocalToScreen(local.max), LocalToScreen({local.max.x, local.min.y})};
  // Starts from a real corner, since an empty rectangle at zero would pull the screen origin into
  // the bounds.
  UiRect bounds{corners[0], corners[0]};
  for (Vec2 corner : corners) {
    bounds.min = glm::min(bounds.min, corner);
    bounds.max = glm::max(bounds.max, corner);
  }
  return bounds;
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const {
  return rect().Contains(ScreenToLocal(screenPoint));
}

}  // namespace engine

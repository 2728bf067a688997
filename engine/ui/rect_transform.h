// RectTransform: the rectangle of a UI element, laid out from anchors in its parent's rectangle.
//
// The object's Transform stays the one truth for where the element is: its local position is the
// element's pivot in the parent's local space (canvas units under a canvas), and its world position is the
// pivot in screen pixels. Tweens and game code may move the Transform freely; the RectTransform derives
// everything else from it:
//   anchor reference = parentRect.min + parentRect.size * lerp(anchorMin, anchorMax, pivot)
//   anchoredPosition = localPosition.xy - anchor reference
//   size             = parentRect.size * (anchorMax - anchorMin) + sizeDelta
//   rect (local)     = [-pivot * size, (1 - pivot) * size]
// The parent rectangle is the parent's RectTransform rect, the canvas rect when the parent is a canvas,
// or an empty rectangle at the parent's origin otherwise.
//
// Setting anchors or the pivot keeps the anchored position (the element moves with its new anchors);
// setting sizeDelta keeps the local position. When a rectangle changes size (a screen resize through the
// canvas, or a setter here), the children with RectTransforms move so that their anchored positions stay:
// an element anchored to a corner stays in that corner.
#pragma once

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class Transform;

class RectTransform : public Component {
 public:
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vec2 anchor);
  void SetAnchorMax(Vec2 anchor);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 pivot);
  void SetSizeDelta(Vec2 sizeDelta);

  /// Derived from the Transform's local position (see above).
  Vec2 anchoredPosition() const;
  /// Moves the Transform's local position (z is kept).
  void SetAnchoredPosition(Vec2 position);
  /// Anchors to the parent's full rectangle with no offsets: the element covers its parent.
  void StretchToParent();

  Vec2 size() const;
  /// The rectangle in the element's own local space (the pivot at the origin, unscaled).
  UiRect rect() const;
  /// The parent's rectangle in the parent's local space.
  UiRect parentRect() const;

  /// Screen-pixel bounds of the element's four corners (world space is screen space for overlay UI).
  UiRect ScreenRect() const;
  /// Whether a screen point falls on the element, honouring its position, rotation about z and scale.
  bool ContainsScreenPoint(Vec2 screenPoint) const;
  Vec2 ScreenToLocal(Vec2 screenPoint) const { return ScreenToLocal(transform(), screenPoint); }
  Vec2 LocalToScreen(Vec2 localPoint) const { return LocalToScreen(transform(), localPoint); }
  static Vec2 ScreenToLocal(const Transform& space, Vec2 screenPoint);
  static Vec2 LocalToScreen(const Transform& space, Vec2 localPoint);

  /// The rectangle, in the parent's local space, of an element with the given layout: used to lay out
  /// children of a rectangle that changes.
  static UiRect RectInParent(UiRect parentRect, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta);
  /// Moves the RectTransform children of `parent` (and theirs, recursively) so that they keep their
  /// anchored positions when the parent's rectangle goes from `before` to `after`.
  static void KeepChildrenAnchored(const Transform& parent, UiRect before, UiRect after);
  /// This element's rectangle in its own local space for a given parent rectangle.
  UiRect RectIn(UiRect parent) const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Vec2 AnchorReference(UiRect parent) const;
  // Applies a layout change that keeps the anchored position and re-anchors the children.
  template <class Change>
  void ChangeLayout(Change&& change);

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
};

}  // namespace engine

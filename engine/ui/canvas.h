// Canvas: the root of a screen-space overlay UI, scaled from a reference resolution to the screen.
//
// Spaces (all with the origin at the bottom-left, y up):
//   screen  pixels of the window; for overlay UI, world space IS screen space: the world position of a UI
//           element is its screen pixel position, so tweens and the coin flight move UI elements by
//           setting world positions in pixels.
//   canvas  screen / scaleFactor(): the units UI is authored in (the reference resolution's pixels).
//           A canvas places its own transform at the screen centre with a uniform scale of
//           scaleFactor(), so children's local positions and sizes are in canvas units.
//
// Recipe:
//   GameObject& root = world.CreateObject("HUD");
//   Canvas& canvas = root.AddComponent<Canvas>();
//   canvas.SetReferenceResolution({1080, 1920});
//   GameObject& b = world.CreateObject("Start", &root.transform());
//   auto& rect = b.AddComponent<RectTransform>();
//   rect.SetAnchors({0.5f, 0}, {0.5f, 0});  rect.SetSizeDelta({400, 150});  rect.SetAnchoredPosition({0,
//   200}); b.AddComponent<Image>();  b.AddComponent<Button>().onClick.AddListener(...);
//
// The scale factor blends the width and height ratios geometrically:
//   factor = 2^lerp(log2(screenW / refW), log2(screenH / refH), matchWidthOrHeight)
// so 0 follows the width, 1 the height. The EventSystem refreshes every canvas at the input stage; when the
// canvas size changes, elements keep their anchored positions (see RectTransform).
//
// Limits: make canvases root objects (or children of an identity-placed root); a canvas nested inside
// another is drawn and hit-tested as part of the outer one and ignores its own settings. Rotations of UI
// elements are about z only.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class Transform;

class Canvas : public Component {
 public:
  Canvas();

  Vec2 referenceResolution() const { return referenceResolution_; }
  /// [Limit: both > 0] Other values are logged and ignored. Re-lays out at once.
  void SetReferenceResolution(Vec2 resolution);
  float matchWidthOrHeight() const { return match_; }
  /// 0 follows the width, 1 the height; clamped to [0, 1]. Re-lays out at once.
  void SetMatchWidthOrHeight(float match);
  /// Higher sort orders draw later, on top of lower ones; ties keep creation order.
  int sortOrder() const { return sortOrder_; }
  void SetSortOrder(int order) { sortOrder_ = order; }

  /// Screen pixels per canvas unit for the current layout.
  float scaleFactor() const;
  /// The canvas size in canvas units (screen size / scaleFactor()).
  Vec2 size() const;
  /// The canvas rectangle in its own local space (centred on the transform, in canvas units).
  UiRect rect() const;
  Vec2 screenSize() const;

  Vec2 ScreenToCanvas(Vec2 screenPoint) const { return screenPoint / scaleFactor(); }
  Vec2 CanvasToScreen(Vec2 canvasPoint) const { return canvasPoint * scaleFactor(); }

  /// False for a canvas inside another canvas (it is part of the outer one).
  bool isRootCanvas() const;
  /// The outermost canvas above (or on) `transform`, or null.
  static Canvas* RootCanvasOf(const Transform& transform);
  /// The scaler's rule; a non-positive screen or reference size gives 1.
  static float ScaleFactorFor(Vec2 screen, Vec2 reference, float match);

  /// Lays out for the current screen size: places the transform and, when the canvas size changed,
  /// moves elements so they keep their anchored positions. The EventSystem calls it every frame.
  void Refresh();
  /// Creation order, for sorting ties.
  uint64_t sequence() const { return sequence_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Layout {
    Vec2 screen;
    float scale;
  };
  Layout Compute() const;
  const Layout& EnsureLayout() const;
  void PlaceTransform(const Layout& layout) const;

  Vec2 referenceResolution_{1080, 1920};
  float match_ = 0;
  int sortOrder_ = 0;
  uint64_t sequence_;
  // The layout children are placed for; set on first use and by Refresh.
  mutable std::optional<Layout> layout_;
};

}  // namespace engine

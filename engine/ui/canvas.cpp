/*
 * Derives a scale and a canvas size from the window's pixel size, caches both as one layout and
 * places the root canvas's transform to match. The getters lay out on first use and then return
 * the cached layout, so a new window size shows only once Refresh recomputes it. Refresh compares
 * the canvas rectangles before and after and passes both on when they differ, so children can be
 * moved.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

uint64_t g_nextCanvasSequence = 0;

UiRect CenteredRect(Vec2 size) {
  return {size * -0.5f, size * 0.5f};
}

}  // namespace

Canvas::Canvas() : sequence_(++g_nextCanvasSequence) {}

float Canvas::ScaleFactorFor(Vec2 screen, Vec2 reference, float match) {
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
  // Blending logs averages the ratios geometrically: 2160 x 1920 against 1080 x 1920 gives logs 1
  // and 0, so a match of 0.5 yields 2^0.5, about 1.41, not 1.5.
  float logWidth = std::log2(screen.x / reference.x);
  float logHeight = std::log2(screen.y / reference.y);
  return std::exp2(math::Lerp(logWidth, logHeight, std::clamp(match, 0.0f, 1.0f)));
}

void Canvas::SetReferenceResolution(Vec2 resolution) {
  // The negated test also refuses NaN, which fails every comparison.
  if (!(resolution.x > 0 && resolution.y > 0)) {
    Log::Error("ui: canvas '" + name() + "' needs a positive reference resolution; kept " +
               std::to_string(referenceResolution_.x) + " x " + std::to_string(referenceResolution_.y));
    return;
  }
  referenceResolution_ = resolution;
  Refresh();
}

void Canvas::SetMatchWidthOrHeight(float match) {
  // NaN compares false with both bounds, so std::clamp alone would let it through.
  match_ = std::isnan(match) ? 0 : std::clamp(match, 0.0f, 1.0f);
  Refresh();
}

Canvas::Layout Canvas::Compute() const {
  const Input& input = world().input();
  Vec2 screen(static_cast<float>(input.screenWidth()), static_cast<float>(input.screenHeight()));
  return {screen, ScaleFactorFor(screen, referenceResolution_, match_)};
}

const Canvas::Layout& Canvas::EnsureLayout() const {
  if (!layout_) {
    layout_ = Compute();
    PlaceTransform(*layout_);
  }
  return *layout_;
}

float Canvas::scaleFactor() const {
  return EnsureLayout().scale;
}
Vec2 Canvas::screenSize() const {
  return EnsureLayout().screen;
}
Vec2 Canvas::size() const {
  const Layout& layout = EnsureLayout();
  return layout.screen / layout.scale;
}
UiRect Canvas::rect() const {
  return CenteredRect(size());
}

bool Canvas::isRootCanvas() const {
  return RootCanvasOf(transform()) == this;
}

Canvas* Canvas::RootCanvasOf(const Transform& transform) {
  Canvas* outermost = nullptr;
  for (const Transform* t = &transform; t; t = t->parent()) {
    // Climbs to the top without stopping, so a canvas further out replaces one found earlier.
    if (Canvas* canvas = t->gameObject().GetComponent<Canvas>()) outermost = canvas;
  }
  return outermost;
}

void Canvas::PlaceTransform(const Layout& layout) const {
  if (!isRootCanvas()) return;
  Transform& own = transform();
  Vec3 centre(layout.screen * 0.5f, 0);
  Vec3 parentScale = own.parent() ? own.parent()->lossyScale() : Vec3(1);
  // Dividing by the parent's scale makes the world scale come out as layout.scale: 2 under a
  // parent scaled 0.5 needs a local 4.
  Vec3 scale = Vec3(layout.scale) / parentScale;
  // Placing only on change keeps the UI's cached world values valid between frames.
  if (own.position() != centre) own.SetPosition(centre);
  if (own.localScale() != scale) own.SetLocalScale(scale);
}

void Canvas::Refresh() {
  if (!isRootCanvas()) return;
  if (!layout_) {
    // A first layout has no earlier rectangle to compare with, so no children are moved.
    EnsureLayout();
    return;
  }
  Layout before = *layout_;
  layout_ = Compute();
  PlaceTransform(*layout_);
  UiRect beforeRect = CenteredRect(before.screen / before.scale);
  UiRect afterRect = rect();
  if (beforeRect != afterRect) RectTransform::KeepChildrenAnchored(transform(), beforeRect, afterRect);
}

void Canvas::Awake() {
  EnsureLayout();
}

void Canvas::OnEnable() {
  world().System<EventSystem>().Register(*this);
  Refresh();
}

void Canvas::OnDisable() {
  if (EventSystem* events = world().FindSystem<EventSystem>()) events->Unregister(*this);
}

}  // namespace engine

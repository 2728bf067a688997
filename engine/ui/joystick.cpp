/*
 * Turns a captured touch and held keys into a direction within the unit square, and moves the base
 * and handle visuals along. EventSystem calls ProcessInput after it has recorded the frame's
 * presses: FollowPointer updates or releases the held touch, TryCapture looks for a new one if
 * none is held, then the keys are read. The base floats: it jumps to the point of the press, and
 * Release puts it back. pointerId_ is -1 while no touch is held.
 */
#include "engine/ui/joystick.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// Clamps each axis on its own, so a diagonal can reach (1, 1), which is longer than a unit vector.
Vec2 ClampUnitSquare(Vec2 v) {
  return glm::clamp(v, Vec2(-1), Vec2(1));
}

void MoveTo(RectTransform& element, Vec2 screenPoint) {
  Transform& t = element.transform();
  Vec3 target(screenPoint, t.position().z);
  // Keeps the element's z and skips the write when it is already in place.
  if (t.position() != target) t.SetPosition(target);
}

}  // namespace

void Joystick::SetHandleRange(float range) {
  // Written as a negation so that NaN is refused too; the range ends up as a divisor in
  // FollowPointer.
  if (!(range > 0)) {
    Log::Error("ui: joystick '" + name() + "' needs a positive handle range; kept " +
               std::to_string(handleRange_));
    return;
  }
  handleRange_ = range;
}

Vec2 Joystick::KeyDirection(const Input& input) {
  auto held = [&input](Key a, Key b) { return input.GetKey(a) || input.GetKey(b) ? 1.0f : 0.0f; };
  return {held(Key::Right, Key::D) - held(Key::Left, Key::A),
          held(Key::Up, Key::W) - held(Key::Down, Key::S)};
}

Vec2 Joystick::direction() const {
  if (!isActiveAndEnabled()) return Vec2(0);
  // An override replaces both pointer and keys, but a disabled joystick still gives zero.
  if (override_) return ClampUnitSquare(*override_);
  // Pointer 0.6 plus key 1 on one axis adds up to 1.6 and is clamped to 1.
  return ClampUnitSquare(pointerDirection_ + keyDirection_);
}

float Joystick::handleRangePixels() const {
  const Canvas* canvas = Canvas::RootCanvasOf(transform());
  return handleRange_ * (canvas ? canvas->scaleFactor() : 1.0f);
}

Vec2 Joystick::RestingBase() const {
  if (const RectTransform* base = baseVisual_.get()) return Vec2(base->transform().position());
  if (const RectTransform* area = GetComponent<RectTransform>()) return area->ScreenRect().center();
  return Vec2(transform().position());
}

Vec2 Joystick::basePosition() const {
  return pressed() ? base_ : RestingBase();
}

void Joystick::SetVisuals(RectTransform* base, RectTransform* handle) {
  // Runs while baseVisual_ still refers to the old base, so that one returns to its resting place.
  Release();
  baseVisual_ = base;
  handleVisual_ = handle;
  PlaceHandleVisual();
}

void Joystick::OnEnable() {
  world().System<EventSystem>().Register(*this);
}

void Joystick::OnDisable() {
  Release();
  keyDirection_ = Vec2(0);
  PlaceHandleVisual();
  if (EventSystem* events = world().FindSystem<EventSystem>()) events->Unregister(*this);
}

void Joystick::ProcessInput(const Input& input, const EventSystem& events) {
  if (pressed()) FollowPointer(input);
  // Tested again instead of using else: a touch released by FollowPointer frees the stick for a
  // new press in the same frame.
  if (!pressed()) TryCapture(input, events);
  keyDirection_ = keysEnabled_ ? KeyDirection(input) : Vec2(0);
  PlaceHandleVisual();
}

void Joystick::FollowPointer(const Input& input) {
  for (int i = 0; i < input.touchCount(); ++i) {
    const Touch& touch = input.GetTouch(i);
    if (touch.id != pointerId_) continue;
    if (touch.phase == PointerPhase::Ended) break;
    // With a handle range of 50 and a canvas scale of 2, a touch 30 pixels right of base_ gives 30
    // / 100 = 0.3.
    pointerDirection_ = ClampUnitSquare((touch.position - base_) / handleRangePixels());
    return;
  }
  // Reached when the held touch has ended or is no longer in the input.
  Release();
}

void Joystick::TryCapture(const Input& input, const EventSystem& events) {
  for (int i = 0; i < input.touchCount(); ++i) {
    const Touch& touch = input.GetTouch(i);
    if (touch.phase == PointerPhase::Began && AcceptsPress(touch, events)) {
      Capture(touch);
      return;
    }
  }
}

bool Joystick::AcceptsPress(const Touch& touch, const EventSystem& events) const {
  if (!InArea(touch.position)) return false;
  // The stick's own graphics (its area, base and handle) do not count as other UI.
  const Graphic* hit = events.PressedGraphic(touch.id);
  return !hit || hit->transform().IsChildOf(transform());
}

bool Joystick::InArea(Vec2 screenPoint) const {
  const RectTransform* area = GetComponent<RectTransform>();
  // Without a RectTransform the whole screen counts as the area.
  return !area || area->ContainsScreenPoint(screenPoint);
}

void Joystick::Capture(const Touch& touch) {
  pointerId_ = touch.id;
  base_ = touch.position;
  pointerDirection_ = Vec2(0);
  if (RectTransform* base = baseVisual_.get()) {
    // Saved before the move, because Release restores this position.
    baseVisualRest_ = base->transform().position();
    MoveTo(*base, base_);
  }
}

void Joystick::Release() {
  // The saved rest position belongs to the current press, so a call while idle leaves the base
  // where it is.
  if (pressed()) {
    if (RectTransform* base = baseVisual_.get()) base->transform().SetPosition(baseVisualRest_);
  }
  pointerId_ = -1;
  pointerDirection_ = Vec2(0);
}

void Joystick::PlaceHandleVisual() {
  if (RectTransform* handle = handleVisual_.get()) MoveTo(*handle, handlePosition());
}

}  // namespace engine

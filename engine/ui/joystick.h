// Joystick: the on-screen joystick that steers the creature. A floating stick on a UI object: a press
// anywhere in the object's rectangle (the whole screen without a RectTransform) that is not on another UI
// element places the base under the finger; dragging moves the handle, and
//   direction = clamp(offset / range, -1, 1) per axis   (x right, y up; offset and range in screen pixels)
// with range = handleRange (canvas units) x the canvas scale factor. Releasing gives (0, 0).
//
// Keys: the arrows and WASD give each axis -1, 0 or 1 (opposite keys cancel). Keys add to the drag and the
// sum is clamped to [-1, 1] per axis, so a key pushes its axis fully even while a drag holds the stick.
//
// Disabling the component or hiding its object gives (0, 0) and lets go; input is ignored until it is
// enabled or shown again, and a finger still down from before must lift and press again.
//
// The EventSystem feeds it at the input stage, after the UI has taken its presses, so direction() is this
// frame's value in every Update. Tests and the built-in player set the stick directly with
// SetDirectionOverride; the override goes through the same rules (zero while disabled or hidden).
//
// Visuals: basePosition() and handlePosition() (screen pixels) and pressed() describe the stick for the
// renderer; with SetVisuals, the base and handle elements are moved there (the base returns to where it
// was when the press ends).
#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"

namespace engine {

class EventSystem;
class Input;
class RectTransform;
struct Touch;

class Joystick : public Component {
 public:
  /// Canvas units from the base to the handle at full deflection. [Limit: > 0] Others are logged and ignored.
  float handleRange() const { return handleRange_; }
  void SetHandleRange(float range);
  bool keysEnabled() const { return keysEnabled_; }
  void SetKeysEnabled(bool enabled) { keysEnabled_ = enabled; }

  /// Each component in [-1, 1]; (0, 0) while untouched, disabled or hidden.
  Vec2 direction() const;
  /// A pointer holds the stick.
  bool pressed() const { return pointerId_ >= 0; }
  /// Screen pixels: where the base is (the press point while pressed, else its resting place).
  Vec2 basePosition() const;
  Vec2 handlePosition() const { return basePosition() + direction() * handleRangePixels(); }
  float handleRangePixels() const;

  /// Elements the stick moves to show itself (either may be null).
  void SetVisuals(RectTransform* base, RectTransform* handle);

  /// Replaces pointer and keys by a fixed direction (clamped per axis) until cleared.
  void SetDirectionOverride(Vec2 direction) { override_ = direction; }
  void ClearDirectionOverride() { override_.reset(); }
  std::optional<Vec2> directionOverride() const { return override_; }

  /// The arrow and WASD keys as an axis pair, each -1, 0 or 1.
  static Vec2 KeyDirection(const Input& input);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class EventSystem;

  void ProcessInput(const Input& input, const EventSystem& events);
  void FollowPointer(const Input& input);
  void TryCapture(const Input& input, const EventSystem& events);
  bool AcceptsPress(const Touch& touch, const EventSystem& events) const;
  bool InArea(Vec2 screenPoint) const;
  Vec2 RestingBase() const;
  void Capture(const Touch& touch);
  void Release();
  void PlaceHandleVisual();

  float handleRange_ = 100;
  bool keysEnabled_ = true;
  int pointerId_ = -1;
  Vec2 base_{0};
  Vec2 pointerDirection_{0};
  Vec2 keyDirection_{0};
  std::optional<Vec2> override_;
  Ref<RectTransform> baseVisual_;
  Ref<RectTransform> handleVisual_;
  Vec3 baseVisualRest_{0};
};

}  // namespace engine

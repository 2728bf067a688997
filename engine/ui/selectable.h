// Selectable: base of the UI controls the pointer can operate (button, slider, drop-down, input field).
// The EventSystem sends it pointer down, drag, up and click; a control takes them only while
// IsInteractable(): its own interactable flag, enabled on an active object, and every canvas group above
// interactable. With the colour-tint transition its target graphic (by default the graphic on the same
// object) is drawn with the normal, pressed or disabled colour multiplied in.
//
// Subclasses that override OnPointerDown, OnPointerUp or OnDisable call the Selectable versions first.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/ui/pointer_event.h"

namespace engine {

class Graphic;

struct ColorBlock {
  Color normal = Color::White();
  Color pressed{0.78f, 0.78f, 0.78f, 1};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component {
 public:
  enum class Transition : uint8_t { None, ColorTint };

  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  /// Interactable, enabled on an active object, and allowed by every canvas group above.
  bool IsInteractable() const;
  /// True between a press on this control and its release.
  bool pressed() const { return pressed_; }

  /// The graphic set with SetTargetGraphic, or else the graphic on the same object.
  Graphic* targetGraphic() const;
  void SetTargetGraphic(Graphic* graphic);
  Transition transition() const { return transition_; }
  void SetTransition(Transition transition) { transition_ = transition; }
  const ColorBlock& colors() const { return colors_; }
  void SetColors(const ColorBlock& colors) { colors_ = colors; }
  /// The colour the target graphic is multiplied with now.
  Color CurrentTint() const;

 protected:
  void OnDisable() override { pressed_ = false; }

  virtual void OnPointerDown(const PointerEvent& /*event*/) { pressed_ = true; }
  virtual void OnPointerUp(const PointerEvent& /*event*/) { pressed_ = false; }
  virtual void OnPointerClick(const PointerEvent& /*event*/) {}
  virtual void OnDrag(const PointerEvent& /*event*/) {}

 private:
  friend class EventSystem;

  bool interactable_ = true;
  bool pressed_ = false;
  bool targetChosen_ = false;
  Transition transition_ = Transition::ColorTint;
  ColorBlock colors_;
  Ref<Graphic> targetGraphic_;
};

}  // namespace engine

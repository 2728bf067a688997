// Graphic: base of everything the UI draws (images, texts). It has a colour and a raycast-target flag and
// takes its rectangle from the object's RectTransform (a graphic on a canvas object covers the canvas;
// anywhere else, without a RectTransform it is neither drawn nor hit).
// The renderer draws displayColor(): the colour times the tint of the control that targets this graphic
// (a pressed or disabled button) with the alpha of the canvas groups above multiplied in.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/math.h"

namespace engine {

class Canvas;
class RectTransform;
class Selectable;

class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  /// Whether pointer presses can land on this graphic.
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }

  /// Null when the object has none.
  RectTransform* rectTransform() const;
  /// The root canvas this graphic is drawn on, or null.
  Canvas* canvas() const;

  /// The tint of the control whose target graphic this is; white otherwise.
  Color tint() const;
  /// color() x tint(), with the canvas groups' alpha multiplied into a.
  Color displayColor() const;

  /// Component-wise product of two colours.
  static Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

 protected:
  explicit Graphic(bool raycastTarget = true) : raycastTarget_(raycastTarget) {}
  /// Subclasses that override these call the Graphic versions.
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Selectable;

  Color color_ = Color::White();
  bool raycastTarget_;
  Ref<Selectable> tintSource_;
};

}  // namespace engine

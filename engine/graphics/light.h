// Light: a directional light shining along its object's forward axis. Data only; the window front end
// lights the scene with the enabled lights on active objects.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"

namespace engine {

enum class LightType : uint8_t { Directional };

class Light : public Component {
 public:
  LightType type() const { return LightType::Directional; }
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  /// [Limit: >= 0] Negative values count as 0.
  float intensity() const { return intensity_; }
  void SetIntensity(float intensity) { intensity_ = intensity > 0 ? intensity : 0; }
  /// The way the light travels, in world space.
  Vec3 direction() const { return transform().forward(); }

 private:
  Color color_ = Color::White();
  float intensity_ = 1;
};

}  // namespace engine

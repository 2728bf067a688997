// How one drawn part of an enemy looks: a primitive of a size, offset from the object it is drawn on, in a
// colour. Parts drawn on an object of their own also say where that object sits (`at`, from its parent).
// A part without a colour of its own takes its kind's colour, times `shade`.
#pragma once

#include <optional>

#include "engine/graphics/mesh_renderer.h"
#include "engine/math/color.h"
#include "engine/math/math.h"
#include "game/shared/limit.h"

namespace game {

struct PartLook {
  engine::PrimitiveShape shape = engine::PrimitiveShape::Box;
  /// Each side in kSize.
  engine::Vec3 size{1};
  static constexpr Limit kSize{0.01f, 20};
  /// Each component in kPlacement.
  engine::Vec3 offset{0};
  engine::Vec3 at{0};
  static constexpr Limit kPlacement{-20, 20};
  std::optional<engine::Color> color;
  /// Factor on the kind's colour for parts without a colour. [Limit: 0..1]
  float shade = 1;
  static constexpr Limit kShade{0, 1};

  engine::Color ColorFor(engine::Color kind) const {
    if (color) return *color;
    return {kind.r * shade, kind.g * shade, kind.b * shade, kind.a};
  }
};

}  // namespace game

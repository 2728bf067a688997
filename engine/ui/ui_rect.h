// An axis-aligned rectangle of the UI model, by its lower-left (min) and upper-right (max) corners.
// Used in an element's local space and in screen pixels (origin bottom-left, y up).
#pragma once

#include "engine/math/math.h"

namespace engine {

struct UiRect {
  Vec2 min{0};
  Vec2 max{0};

  static UiRect FromPositionSize(Vec2 position, Vec2 size) { return {position, position + size}; }

  Vec2 size() const { return max - min; }
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  Vec2 center() const { return (min + max) * 0.5f; }
  /// Edges count as inside, so a point on a shared edge hits both neighbours (the topmost wins).
  bool Contains(Vec2 point) const {
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
  }

  friend bool operator==(const UiRect&, const UiRect&) = default;
};

}  // namespace engine

// FillGeometry: the outline of what a filled image shows, in the image rectangle's normalised [0, 1]
// space: a radial fan (Image::FillShape with radial set) becomes its centre followed by points along the
// fan's edge, cut to the rectangle (every corner the sweep passes is included, so the cut is exact).
// Drawn as triangles (centre, point i, point i + 1); the polygon is not convex past half a turn.
#pragma once

#include <vector>

#include "engine/math/math.h"
#include "engine/ui/image.h"

namespace render {

class FillGeometry {
 public:
  /// The centre first, then the edge points from the start direction through the sweep. Fewer than three
  /// points for an empty sweep. `maxStepDegrees` bounds the angle between two points.
  static std::vector<engine::Vec2> RadialFan(const engine::Image::FillShape& shape,
                                             float maxStepDegrees = 10);
  /// Where a ray from `centre` (inside or on the unit square) at `degrees` leaves the square.
  static engine::Vec2 ExitPoint(engine::Vec2 centre, float degrees);
};

}  // namespace render

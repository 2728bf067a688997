/*
 * Outlines a radial fill by casting rays from its centre to the sides of the unit square.
 * RadialFan collects the angles where the outline must have a point, splits the gaps between them
 * into small steps and asks ExitPoint for the position at each.
 */
#include "render/fill_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace render {
namespace {

// Distance along one axis to the square's side the ray heads for.
float AxisExit(float start, float direction) {
  // A ray nearly parallel to the axis never reaches a side on it, so infinity lets the other axis
  // win the minimum in ExitPoint.
  if (direction > 1e-6f) return (1 - start) / direction;
  if (direction < -1e-6f) return -start / direction;
  return std::numeric_limits<float>::infinity();
}

float DirectionOf(engine::Vec2 from, engine::Vec2 to) {
  return std::atan2(to.y - from.y, to.x - from.x) * engine::math::kRad2Deg;
}

}  // namespace

engine::Vec2 FillGeometry::ExitPoint(engine::Vec2 centre, float degrees) {
  float radians = degrees * engine::math::kDeg2Rad;
  engine::Vec2 direction(std::cos(radians), std::sin(radians));
  float distance = std::min(AxisExit(centre.x, direction.x), AxisExit(centre.y, direction.y));
  if (!std::isfinite(distance)) distance = 0;
  engine::Vec2 point = centre + direction * distance;
  // Removes rounding overshoot, so points stay on the square.
  return {std::clamp(point.x, 0.0f, 1.0f), std::clamp(point.y, 0.0f, 1.0f)};
}

std::vector<engine::Vec2> FillGeometry::RadialFan(const engine::Image::FillShape& shape,
                                                  float maxStepDegrees) {
  std::vector<engine::Vec2> points;
  const float sweep = std::clamp(shape.sweepDegrees, -360.0f, 360.0f);
  if (!shape.radial || std::abs(sweep) < 1e-3f) return points;
  const float sign = sweep > 0 ? 1.0f : -1.0f;
  const float span = std::abs(sweep);

  // Angles (relative to the start, along the sweep) at which the edge turns a corner.
  std::vector<float> stops{0, span};
  const engine::Vec2 corners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (engine::Vec2 corner : corners) {
    // A centre lying on a corner has no direction towards it.
    if (glm::distance(corner, shape.centre) < 1e-5f) continue;
    // Multiplying by the sign measures along the sweep: with start 90 and sweep -90, a corner at
    // 45 degrees gives (45 - 90) * -1 = 45, inside the span of 90.
    float relative =
        engine::math::WrapAngle360((DirectionOf(shape.centre, corner) - shape.startDegrees) * sign);
    if (relative > 0 && relative < span) stops.push_back(relative);
  }
  std::sort(stops.begin(), stops.end());

  points.push_back(shape.centre);
  // The floor keeps a zero or tiny step from dividing by zero or flooding the outline with points.
  const float step = std::max(maxStepDegrees, 0.5f);
  for (size_t i = 0; i + 1 < stops.size(); ++i) {
    const float from = stops[i], to = stops[i + 1];
    // A gap of 45 degrees at step 10 becomes 5 pieces of 9. Each gap emits its start but not its
    // end, so the closing point is added after the loop.
    const int pieces = std::max(1, static_cast<int>(std::ceil((to - from) / step)));
    for (int piece = 0; piece < pieces; ++piece) {
      float at = from + (to - from) * static_cast<float>(piece) / static_cast<float>(pieces);
      points.push_back(ExitPoint(shape.centre, shape.startDegrees + sign * at));
    }
  }
  points.push_back(ExitPoint(shape.centre, shape.startDegrees + sign * span));
  return points;
}

}  // namespace render

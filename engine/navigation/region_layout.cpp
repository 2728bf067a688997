/*
 * Splits the ground plane by recursive halving. The points constructor starts Cut with the
 * unbounded plane, and each level partitions its slice of the points in place and hands both
 * halves down with their side of the rectangle, so regions are stored low side first. Find walks
 * the finished rectangles in that order.
 */
#include "engine/navigation/region_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Needs a non-empty range, since both results are dereferenced; Cut asks only when it has more
// than one point.
float Spread(std::vector<Vec2>::iterator begin, std::vector<Vec2>::iterator end, int axis) {
  auto [low, high] = std::minmax_element(begin, end, [axis](Vec2 a, Vec2 b) { return a[axis] < b[axis]; });
  return (*high)[axis] - (*low)[axis];
}

}  // namespace

float RegionBounds::DistanceTo(Vec2 p) const {
  // The larger gap on each axis wins, or 0 between the edges; an infinite edge gives minus
  // infinity and drops out. The y of a Vec2 holds z here.
  float dx = std::max({minX - p.x, 0.0f, p.x - maxX});
  float dz = std::max({minZ - p.y, 0.0f, p.y - maxZ});
  return std::sqrt(dx * dx + dz * dz);
}

RegionLayout::RegionLayout() : bounds_{{-kInfinity, kInfinity, -kInfinity, kInfinity}} {}

RegionLayout::RegionLayout(std::vector<Vec2> points, int count) {
  Cut(points.begin(), points.end(), std::max(count, 1), {-kInfinity, kInfinity, -kInfinity, kInfinity});
}

int RegionLayout::Find(Vec2 p) const {
  for (size_t i = 0; i < bounds_.size(); ++i) {
    if (bounds_[i].Contains(p)) return static_cast<int>(i);
  }
  // Only a point with a NaN coordinate is in none of them.
  return 0;
}

void RegionLayout::Cut(std::vector<Vec2>::iterator begin, std::vector<Vec2>::iterator end, int count,
                       RegionBounds bounds) {
  if (count == 1) {
    bounds_.push_back(bounds);
    return;
  }
  int lowCount = count / 2;
  auto points = end - begin;
  int axis = points > 1 && Spread(begin, end, 1) > Spread(begin, end, 0) ? 1 : 0;
  // Points are shared in proportion to the regions: 10 points for 3 regions put 3 on the low side
  // and 7 on the high side, which then splits them 3 and 4.
  auto median = begin + points * lowCount / count;
  float cut;
  if (median != end) {
    std::nth_element(begin, median, end, [axis](Vec2 a, Vec2 b) { return a[axis] < b[axis]; });
    cut = (*median)[axis];
  } else {
    // No points to share out (no agents yet): through the middle, or at the origin when unbounded.
    float low = axis == 0 ? bounds.minX : bounds.minZ;
    float high = axis == 0 ? bounds.maxX : bounds.maxZ;
    cut = std::isfinite(low) && std::isfinite(high) ? (low + high) / 2 : std::clamp(0.0f, low, high);
  }
  RegionBounds lowSide = bounds, highSide = bounds;
  (axis == 0 ? lowSide.maxX : lowSide.maxZ) = cut;
  (axis == 0 ? highSide.minX : highSide.minZ) = cut;
  Cut(begin, median, lowCount, lowSide);
  Cut(median, end, count - lowCount, highSide);
}

}  // namespace engine

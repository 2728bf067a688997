// How the crowd's ground is shared out between its regions: rectangles on the ground plane (x, z)
// that together cover all of it, cut so that each holds about as many agents as the others. Internal
// to the navigation subsystem.
#pragma once

#include <vector>

#include "engine/math/math.h"

namespace engine {

/// A rectangle on the ground plane, closed at its low edges and open at its high ones; the outer
/// regions reach to infinity.
struct RegionBounds {
  float minX, maxX, minZ, maxZ;
  bool Contains(Vec2 p) const { return p.x >= minX && p.x < maxX && p.y >= minZ && p.y < maxZ; }
  /// 0 inside.
  float DistanceTo(Vec2 p) const;
};

class RegionLayout {
 public:
  /// One region covering the whole plane.
  RegionLayout();
  /// `count` regions, cut in turn across the longer spread of the points at their median (halves of
  /// the count hold halves of the points), so that each holds about points / count of them. The same
  /// points give the same cut. [Limit: count >= 1]
  RegionLayout(std::vector<Vec2> points, int count);

  int count() const { return static_cast<int>(bounds_.size()); }
  const RegionBounds& bounds(int region) const { return bounds_[static_cast<size_t>(region)]; }
  /// The region holding `p`.
  int Find(Vec2 p) const;

 private:
  void Cut(std::vector<Vec2>::iterator begin, std::vector<Vec2>::iterator end, int count,
           RegionBounds bounds);

  std::vector<RegionBounds> bounds_;
};

}  // namespace engine

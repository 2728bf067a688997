/*
 * Works out bounding boxes, overlaps, push-outs and ray hits for collider shapes, in functions
 * that keep no state. A shape that is not a box is handled as a segment with a radius around it,
 * so one closest-point routine serves all pairs of such shapes. Against a box, the segment is
 * moved into the box's frame, where the nearest box point is a plain clamp. Two boxes go through a
 * separating-axis test. Overlap, Penetrate and Raycast choose among these paths by shape type, and
 * results found in a box's frame are rotated back to world space before they are returned.
 */
#include "engine/physics/shape_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_access.hpp>
#include <glm/mat3x3.hpp>
#include <limits>

namespace engine::shapes {
namespace {

// Mostly compared with squared lengths, where 1e-12 means a length of 1e-6. It also guards
// divisions by direction components.
constexpr float kTiny = 1e-12f;
// Closer than this, two closest points count as the same point and give no direction.
constexpr float kSameDistance = 1e-6f;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

bool IsRounded(const WorldShape& shape) {
  return shape.type != ShapeType::Box;
}
Vec3 SegmentStart(const WorldShape& shape) {
  return shape.center - shape.halfSegment;
}
Vec3 SegmentEnd(const WorldShape& shape) {
  return shape.center + shape.halfSegment;
}

struct PointPair {
  Vec3 first;
  Vec3 second;
};

// Closest points of segments p1-q1 and p2-q2 (either may have length 0).
PointPair ClosestBetweenSegments(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2) {
  Vec3 d1 = q1 - p1;
  Vec3 d2 = q2 - p2;
  Vec3 r = p1 - p2;
  float a = glm::dot(d1, d1);
  float e = glm::dot(d2, d2);
  float f = glm::dot(d2, r);
  float s = 0;
  float t = 0;
  if (a <= kTiny && e <= kTiny) return {p1, p2};
  if (a <= kTiny) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    float c = glm::dot(d1, r);
    if (e <= kTiny) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      float b = glm::dot(d1, d2);
      float denominator = a * e - b * b;
      // Parallel segments bring the denominator near 0. Any s then serves as a start, and t is
      // worked out from it.
      s = denominator > kTiny ? std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      // t is the best match for s on the second line but may lie beyond the segment. It is then
      // held at that end and s is solved again for the fixed point. For (0,0,0)-(4,0,0) and
      // (3,1,0)-(3,5,0), s is 0.75 and t is -0.25; t becomes 0, s stays 0.75, and the points are
      // (3,0,0) and (3,1,0).
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  return {p1 + d1 * s, p2 + d2 * t};
}

Vec3 ClampToBox(Vec3 p, Vec3 half) {
  return glm::clamp(p, -half, half);
}

float SquaredDistanceToBox(Vec3 p, Vec3 half) {
  Vec3 delta = p - ClampToBox(p, half);
  return glm::dot(delta, delta);
}

// The parameter t in [0, 1] of the point a + t d nearest to the box [-half, half]. The squared distance is
// convex and quadratic between the parameters where the segment crosses a face plane, so each such piece
// is minimised exactly.
float ClosestParameterToBox(Vec3 a, Vec3 d, Vec3 half) {
  // Room for both ends of the segment and two face crossings on each of three axes.
  std::array<float, 8> cuts{};
  size_t count = 0;
  cuts[count++] = 0;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(d[axis]) <= kTiny) continue;
    for (float bound : {-half[axis], half[axis]}) {
      float t = (bound - a[axis]) / d[axis];
      if (t > 0 && t < 1) cuts[count++] = t;
    }
  }
  cuts[count++] = 1;
  // Insertion sort: at most eight values.
  for (size_t i = 1; i < count; ++i) {
    for (size_t j = i; j > 0 && cuts[j - 1] > cuts[j]; --j)
      std::swap(cuts[j - 1], cuts[j]);
  }

  float bestT = 0;
  float best = kInfinity;
  for (size_t i = 0; i + 1 < count; ++i) {
    float t0 = cuts[i];
    float t1 = cuts[i + 1];
    // No crossing lies within a piece, so its middle tells for the whole piece which side of each
    // slab it is on.
    Vec3 middle = a + d * (0.5f * (t0 + t1));
    // On this piece every axis is either inside its slab or clamped to one face: (a + t d - bound)^2.
    float quadratic = 0;
    float linear = 0;
    for (int axis = 0; axis < 3; ++axis) {
      float bound = 0;
      if (middle[axis] > half[axis]) {
        bound = half[axis];
      } else if (middle[axis] < -half[axis]) {
        bound = -half[axis];
      } else {
        continue;
      }
      quadratic += d[axis] * d[axis];
      linear += 2 * d[axis] * (a[axis] - bound);
    }
    // A quadratic term near 0 means the distance does not change along the piece, so its start
    // will do. Example: a = (-4,2,0), d = (8,0,0) and half extents of 1 give cuts 0, 0.375, 0.625
    // and 1. The first piece has quadratic 64 and linear -48, so t = 48 / 128 = 0.375 at squared
    // distance 1. The later pieces only equal that, and the strict comparison below keeps 0.375.
    float t = quadratic > kTiny ? std::clamp(-linear / (2 * quadratic), t0, t1) : t0;
    float distance = SquaredDistanceToBox(a + d * t, half);
    if (distance < best) {
      best = distance;
      bestT = t;
    }
  }
  return bestT;
}

// Closest points of a rounded shape's segment and a box, in the box's own frame.
PointPair ClosestSegmentToBox(const WorldShape& rounded, const WorldShape& box) {
  Quat toBox = glm::inverse(box.rotation);
  Vec3 start = toBox * (SegmentStart(rounded) - box.center);
  // halfSegment reaches from the centre to one end, so twice its length makes t run from
  // SegmentStart at 0 to SegmentEnd at 1.
  Vec3 direction = toBox * (rounded.halfSegment * 2.0f);
  float t = ClosestParameterToBox(start, direction, box.halfExtents);
  Vec3 onSegment = start + direction * t;
  return {onSegment, ClampToBox(onSegment, box.halfExtents)};
}

std::array<Vec3, 3> BoxAxes(const WorldShape& box) {
  return {box.rotation * math::kRight, box.rotation * math::kUp, box.rotation * math::kForward};
}

struct AxisOverlap {
  bool separated = false;
  Vec3 normal{0};  // from b toward a
  float depth = kInfinity;
};

// Separating-axis test of two boxes: the axis of least overlap (face axes preferred over edge axes of
// nearly the same overlap, which keeps resting contacts steady).
AxisOverlap SeparateBoxes(const WorldShape& a, const WorldShape& b) {
  std::array<Vec3, 3> axesA = BoxAxes(a);
  std::array<Vec3, 3> axesB = BoxAxes(b);
  Vec3 delta = a.center - b.center;
  AxisOverlap result;
  // Returns false only when the axis shows a gap, which ends the whole test. An unusable axis
  // returns true and leaves the result as it was.
  auto test = [&](Vec3 axis, float preference) {
    float length2 = glm::dot(axis, axis);
    if (length2 < 1e-8f) return true;  // parallel edges: their cross product is no axis
    axis /= std::sqrt(length2);
    float radiusA = 0;
    float radiusB = 0;
    for (int i = 0; i < 3; ++i) {
      radiusA += a.halfExtents[i] * std::abs(glm::dot(axesA[static_cast<size_t>(i)], axis));
      radiusB += b.halfExtents[i] * std::abs(glm::dot(axesB[static_cast<size_t>(i)], axis));
    }
    float distance = glm::dot(delta, axis);
    // With radii 1 and 2 along the axis and centres 2.5 apart, the overlap is 0.5. Exactly 0 is
    // not a gap: Overlap counts such boxes as touching, while Penetrate returns nothing for them.
    float overlap = radiusA + radiusB - std::abs(distance);
    if (overlap < 0) return false;
    // With a face overlap of 1.0, an edge axis of 0.96 loses (0.96 * 1.05 = 1.008) and one of 0.9
    // wins (0.945). The depth stored is the unscaled overlap, since it is used as the push
    // distance.
    if (overlap * preference < result.depth) {
      result.depth = overlap;
      result.normal = distance >= 0 ? axis : -axis;
    }
    return true;
  };
  for (const Vec3& axis : axesA) {
    if (!test(axis, 1.0f)) return {true};
  }
  for (const Vec3& axis : axesB) {
    if (!test(axis, 1.0f)) return {true};
  }
  for (const Vec3& axisA : axesA) {
    for (const Vec3& axisB : axesB) {
      if (!test(glm::cross(axisA, axisB), 1.05f)) return {true};
    }
  }
  return result;
}

// Gives a direction when the closest points coincide: from centre to centre, or straight up when
// the centres coincide as well, so that nothing is divided by 0.
Vec3 FallbackNormal(const WorldShape& moving, const WorldShape& fixed) {
  Vec3 apart = moving.center - fixed.center;
  float length = glm::length(apart);
  return length > kSameDistance ? apart / length : math::kUp;
}

std::optional<Penetration> PenetrateRounded(const WorldShape& moving, const WorldShape& fixed) {
  PointPair closest = ClosestBetweenSegments(SegmentStart(moving), SegmentEnd(moving), SegmentStart(fixed),
                                             SegmentEnd(fixed));
  Vec3 delta = closest.first - closest.second;
  float distance = glm::length(delta);
  float depth = moving.radius + fixed.radius - distance;
  if (depth <= 0) return std::nullopt;
  Vec3 normal = distance > kSameDistance ? delta / distance : FallbackNormal(moving, fixed);
  return Penetration{normal, depth};
}

std::optional<Penetration> PenetrateRoundedBox(const WorldShape& rounded, const WorldShape& box) {
  PointPair closest = ClosestSegmentToBox(rounded, box);
  Vec3 delta = closest.first - closest.second;
  float distance = glm::length(delta);
  if (distance > kSameDistance) {
    float depth = rounded.radius - distance;
    if (depth <= 0) return std::nullopt;
    return Penetration{box.rotation * (delta / distance), depth};
  }
  // The segment reaches inside the box: leave through the nearest face.
  Vec3 inside = closest.first;
  // With half extents (1,2,1) and the point (0.7,0.5,0), the faces are 0.3, 1.5 and 1 away, so the
  // way out is +x. A radius of 0.5 makes the depth 0.8, because the rounded surface must clear the
  // face too.
  int axis = 0;
  float nearest = kInfinity;
  for (int i = 0; i < 3; ++i) {
    float toFace = box.halfExtents[i] - std::abs(inside[i]);
    if (toFace < nearest) {
      nearest = toFace;
      axis = i;
    }
  }
  Vec3 local{0};
  local[axis] = inside[axis] >= 0 ? 1.0f : -1.0f;
  return Penetration{box.rotation * local, nearest + rounded.radius};
}

std::optional<RayContact> RaycastSphere(Vec3 center, float radius, Vec3 origin, Vec3 direction,
                                        float maxDistance) {
  Vec3 m = origin - center;
  // Solves t^2 + 2bt + c = 0, which holds only for a direction of length 1. From (-5,0,0) along +x
  // at a unit sphere around the origin, b = -5 and c = 24, the discriminant is 1 and the entry is
  // at t = 5 - 1 = 4.
  float b = glm::dot(m, direction);
  float c = glm::dot(m, m) - radius * radius;
  if (c <= 0 || b > 0) return std::nullopt;  // starts inside, or points away
  float discriminant = b * b - c;
  if (discriminant < 0) return std::nullopt;
  float t = -b - std::sqrt(discriminant);
  if (t > maxDistance) return std::nullopt;
  // A sphere of radius 0 has no surface to take a normal from, so the normal faces back along the
  // ray.
  Vec3 normal = radius > 0 ? (m + direction * t) / radius : -direction;
  return RayContact{t, normal};
}

std::optional<RayContact> RaycastRounded(const WorldShape& shape, Vec3 origin, Vec3 direction,
                                         float maxDistance) {
  Vec3 start = SegmentStart(shape);
  Vec3 end = SegmentEnd(shape);
  // Passing the origin as both ends makes a segment of length 0, which gives the point's distance
  // to the shape's segment. The check must cover the whole shape: an origin inside the cylinder
  // can be outside both end spheres and would otherwise hit one from within.
  PointPair nearest = ClosestBetweenSegments(origin, origin, start, end);
  if (glm::length(nearest.first - nearest.second) <= shape.radius) return std::nullopt;

  std::optional<RayContact> best = RaycastSphere(start, shape.radius, origin, direction, maxDistance);
  auto keep = [&best](std::optional<RayContact> hit) {
    if (hit && (!best || hit->distance < best->distance)) best = hit;
  };
  float length = glm::length(end - start);
  if (length <= kSameDistance) return best;
  keep(RaycastSphere(end, shape.radius, origin, direction, maxDistance));

  // The side of the cylinder between the two end spheres.
  Vec3 axis = (end - start) / length;
  Vec3 m = origin - start;
  // With the parts along the axis removed, the side becomes a circle problem. dAcross may be
  // shorter than 1, hence the factor a below, but t is still a distance along the full ray.
  Vec3 mAcross = m - axis * glm::dot(m, axis);
  Vec3 dAcross = direction - axis * glm::dot(direction, axis);
  float a = glm::dot(dAcross, dAcross);
  float b = glm::dot(mAcross, dAcross);
  float c = glm::dot(mAcross, mAcross) - shape.radius * shape.radius;
  // A ray parallel to the axis cannot enter through the side. Nor can one starting within the
  // endless cylinder: having passed the check above, it lies beyond an end and can enter only
  // through an end sphere.
  if (a > kTiny && c > 0) {
    float discriminant = b * b - a * c;
    if (discriminant >= 0) {
      float t = (-b - std::sqrt(discriminant)) / a;
      float along = glm::dot(m + direction * t, axis);
      if (t >= 0 && t <= maxDistance && along >= 0 && along <= length) {
        keep(RayContact{t, (mAcross + dAcross * t) / shape.radius});
      }
    }
  }
  return best;
}

std::optional<RayContact> RaycastBox(const WorldShape& box, Vec3 origin, Vec3 direction, float maxDistance) {
  Quat toBox = glm::inverse(box.rotation);
  Vec3 o = toBox * (origin - box.center);
  Vec3 d = toBox * direction;
  Vec3 half = box.halfExtents;
  // The ray is in the box once it has entered every slab and before it leaves the first, so the
  // latest entry and earliest exit are kept. From (-3,0,0) along +x with half extents of 1, they
  // are 2 and 4. A box wholly behind the ray gives a negative entry and is no hit.
  float tNear = -kInfinity;
  float tFar = kInfinity;
  Vec3 entryNormal{0};
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(d[axis]) <= kTiny) {
      if (o[axis] < -half[axis] || o[axis] > half[axis]) return std::nullopt;
      continue;
    }
    float t1 = (-half[axis] - o[axis]) / d[axis];
    float t2 = (half[axis] - o[axis]) / d[axis];
    // The ray enters through the lower face, whose normal is negative, unless it runs down the
    // axis; the swap below then makes it the upper face.
    float side = -1;
    if (t1 > t2) {
      std::swap(t1, t2);
      side = 1;
    }
    if (t1 > tNear) {
      tNear = t1;
      entryNormal = Vec3(0);
      entryNormal[axis] = side;
    }
    tFar = std::min(tFar, t2);
    if (tNear > tFar) return std::nullopt;
  }
  // A negative entry means the ray starts inside (or every slab was parallel and contained it).
  if (tNear < 0 || tNear > maxDistance) return std::nullopt;
  return RayContact{tNear, box.rotation * entryNormal};
}

}  // namespace

Aabb BoundsOf(const WorldShape& shape) {
  if (IsRounded(shape)) {
    Vec3 start = SegmentStart(shape);
    Vec3 end = SegmentEnd(shape);
    Vec3 r(shape.radius);
    return {glm::min(start, end) - r, glm::max(start, end) + r};
  }
  glm::mat3 rotation = glm::mat3_cast(shape.rotation);
  Vec3 extent{0};
  for (int column = 0; column < 3; ++column) {
    // Each column is a box axis in world space, and its absolute parts add up to the reach. Half
    // extents (2,1,1) turned 45 degrees about z reach 2 * 0.707 + 1 * 0.707 = 2.12 along x.
    extent += glm::abs(glm::column(rotation, column)) * shape.halfExtents[column];
  }
  return {shape.center - extent, shape.center + extent};
}

bool IsFinite(const Aabb& box) {
  // NaN and infinity survive the sum; finite corners give a finite sum.
  return std::isfinite(box.min.x + box.min.y + box.min.z + box.max.x + box.max.y + box.max.z);
}

bool Overlap(const WorldShape& a, const WorldShape& b) {
  // Spheres first: most pairs in play are a sphere against a sphere or a box.
  if (a.type == ShapeType::Sphere && b.type == ShapeType::Sphere) {
    Vec3 delta = a.center - b.center;
    float reach = a.radius + b.radius;
    return glm::dot(delta, delta) <= reach * reach;
  }
  // A sphere against another rounded shape is not settled in this block and falls through to the
  // segment test below.
  if (a.type == ShapeType::Sphere || b.type == ShapeType::Sphere) {
    const WorldShape& sphere = a.type == ShapeType::Sphere ? a : b;
    const WorldShape& other = a.type == ShapeType::Sphere ? b : a;
    if (other.type == ShapeType::Box) {
      Vec3 local = glm::inverse(other.rotation) * (sphere.center - other.center);
      return SquaredDistanceToBox(local, other.halfExtents) <= sphere.radius * sphere.radius;
    }
  }
  if (IsRounded(a) && IsRounded(b)) {
    PointPair closest =
        ClosestBetweenSegments(SegmentStart(a), SegmentEnd(a), SegmentStart(b), SegmentEnd(b));
    Vec3 delta = closest.first - closest.second;
    float reach = a.radius + b.radius;
    return glm::dot(delta, delta) <= reach * reach;
  }
  if (IsRounded(a) || IsRounded(b)) {
    const WorldShape& rounded = IsRounded(a) ? a : b;
    const WorldShape& box = IsRounded(a) ? b : a;
    PointPair closest = ClosestSegmentToBox(rounded, box);
    Vec3 delta = closest.first - closest.second;
    return glm::dot(delta, delta) <= rounded.radius * rounded.radius;
  }
  return !SeparateBoxes(a, b).separated;
}

std::optional<Penetration> Penetrate(const WorldShape& moving, const WorldShape& fixed) {
  if (IsRounded(moving) && IsRounded(fixed)) return PenetrateRounded(moving, fixed);
  if (IsRounded(moving)) return PenetrateRoundedBox(moving, fixed);
  if (IsRounded(fixed)) {
    // The helper wants the rounded shape first, so the roles are swapped and the normal is turned
    // round to point away from the fixed shape again.
    std::optional<Penetration> reverse = PenetrateRoundedBox(fixed, moving);
    if (reverse) reverse->normal = -reverse->normal;
    return reverse;
  }
  AxisOverlap overlap = SeparateBoxes(moving, fixed);
  if (overlap.separated || overlap.depth <= 0) return std::nullopt;
  return Penetration{overlap.normal, overlap.depth};
}

std::optional<RayContact> Raycast(const WorldShape& shape, Vec3 origin, Vec3 direction, float maxDistance) {
  if (IsRounded(shape)) return RaycastRounded(shape, origin, direction, maxDistance);
  return RaycastBox(shape, origin, direction, maxDistance);
}

WorldShape ToFrame(const WorldShape& shape, Vec3 origin, Quat rotation) {
  Quat inverse = glm::inverse(rotation);
  WorldShape local = shape;
  // Only the centre is a position and takes the origin into account; halfSegment is an offset and
  // is just rotated. Radius and half extents stay as copied, since a rigid change of frame keeps
  // sizes.
  local.center = inverse * (shape.center - origin);
  local.rotation = inverse * shape.rotation;
  local.halfSegment = inverse * shape.halfSegment;
  return local;
}

// Undoes ToFrame when given the same origin and rotation, apart from rounding.
WorldShape FromFrame(const WorldShape& shape, Vec3 origin, Quat rotation) {
  WorldShape world = shape;
  world.center = origin + rotation * shape.center;
  world.rotation = rotation * shape.rotation;
  world.halfSegment = rotation * shape.halfSegment;
  return world;
}

}  // namespace engine::shapes

#include "render/tentacle_tube.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace render {
namespace {

using engine::Vec3;

constexpr float kMergeDistance = 1e-4f;
constexpr float kMinRadius = 1e-3f;

struct Ring {
  Vec3 centre;
  Vec3 tangent;
  float radius;
};

Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
  const float t2 = t * t, t3 = t2 * t;
  return 0.5f * ((2.0f * p1) + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

// The points with near-duplicates dropped (a chain pulled in may have bones on top of each other).
void Distinct(std::span<const Vec3> points, std::span<const float> radii, std::vector<Vec3>& outPoints,
              std::vector<float>& outRadii) {
  for (size_t i = 0; i < points.size(); ++i) {
    if (!outPoints.empty() && glm::distance(outPoints.back(), points[i]) < kMergeDistance) continue;
    outPoints.push_back(points[i]);
    outRadii.push_back(std::max(radii[i], kMinRadius));
  }
}

// Any unit vector at right angles to `tangent`.
Vec3 Perpendicular(Vec3 tangent) {
  const Vec3 axis = std::abs(tangent.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
  return glm::normalize(glm::cross(tangent, axis));
}

std::vector<Ring> SpineRings(const std::vector<Vec3>& p, const std::vector<float>& r) {
  std::vector<Ring> rings;
  const size_t last = p.size() - 1;
  for (size_t i = 0; i < last; ++i) {
    // The curve's end tangents mirror the neighbouring segment.
    const Vec3 before = i == 0 ? 2.0f * p[0] - p[1] : p[i - 1];
    const Vec3 after = i + 2 <= last ? p[i + 2] : 2.0f * p[last] - p[last - 1];
    const int steps = i + 1 == last ? TentacleTube::kSubdivisions + 1 : TentacleTube::kSubdivisions;
    for (int s = 0; s < steps; ++s) {
      const float t = static_cast<float>(s) / static_cast<float>(TentacleTube::kSubdivisions);
      rings.push_back(
          {CatmullRom(before, p[i], p[i + 1], after, t), Vec3(0), engine::math::Lerp(r[i], r[i + 1], t)});
    }
  }
  Vec3 previous = glm::normalize(p[1] - p[0]);
  for (size_t i = 0; i < rings.size(); ++i) {
    const Vec3 along = rings[std::min(i + 1, rings.size() - 1)].centre - rings[i == 0 ? 0 : i - 1].centre;
    rings[i].tangent = glm::length(along) > 1e-6f ? glm::normalize(along) : previous;
    previous = rings[i].tangent;
  }
  return rings;
}

// Writes rings of kSides vertices, each joined to the one before, and the apex points that close the ends.
class Writer {
 public:
  explicit Writer(MeshData& mesh) : mesh_(mesh) {}

  void AddRing(Vec3 centre, Vec3 normal, Vec3 binormal, float radius, Vec3 normalLean) {
    const auto first = static_cast<uint32_t>(mesh_.vertices.size());
    for (int side = 0; side < TentacleTube::kSides; ++side) {
      const float angle = 2.0f * engine::math::kPi * static_cast<float>(side) / TentacleTube::kSides;
      const Vec3 out = normal * std::cos(angle) + binormal * std::sin(angle);
      Push(centre + out * radius, glm::normalize(out + normalLean));
    }
    if (apex_ >= 0) {
      for (uint32_t side = 0; side < TentacleTube::kSides; ++side)
        mesh_.indices.insert(mesh_.indices.end(),
                             {static_cast<uint32_t>(apex_), first + Next(side), first + side});
      apex_ = -1;
    } else if (ring_ >= 0) {
      const auto a = static_cast<uint32_t>(ring_);
      for (uint32_t side = 0; side < TentacleTube::kSides; ++side) {
        mesh_.indices.insert(mesh_.indices.end(), {a + side, a + Next(side), first + side, first + side,
                                                   a + Next(side), first + Next(side)});
      }
    }
    ring_ = first;
  }

  // The point the root cap starts from: the next ring fans out of it.
  void BeginAt(Vec3 position, Vec3 normal) {
    apex_ = static_cast<int64_t>(mesh_.vertices.size());
    Push(position, normal);
  }

  // The point the last ring closes in on.
  void EndAt(Vec3 position, Vec3 normal) {
    const auto apex = static_cast<uint32_t>(mesh_.vertices.size());
    Push(position, normal);
    const auto a = static_cast<uint32_t>(ring_);
    for (uint32_t side = 0; side < TentacleTube::kSides; ++side)
      mesh_.indices.insert(mesh_.indices.end(), {a + side, a + Next(side), apex});
  }

 private:
  static uint32_t Next(uint32_t side) { return (side + 1) % TentacleTube::kSides; }
  void Push(Vec3 p, Vec3 n) { mesh_.vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, 0}); }

  MeshData& mesh_;
  int64_t ring_ = -1;
  int64_t apex_ = -1;
};

// The rings of a round end cap around `end`, ordered from the end point (`towardApex` false: from the
// tube outward). `outward` points away from the tube.
void AddCapRings(Writer& writer, const Ring& end, Vec3 normal, Vec3 outward, bool fromApex) {
  const Vec3 binormal = glm::cross(end.tangent, normal);
  for (int i = 1; i <= TentacleTube::kCapRings; ++i) {
    const int step = fromApex ? TentacleTube::kCapRings + 1 - i : i;
    const float angle = 0.5f * engine::math::kPi * static_cast<float>(step) / (TentacleTube::kCapRings + 1);
    const float ahead = std::sin(angle), across = std::cos(angle);
    writer.AddRing(end.centre + outward * (end.radius * ahead), normal, binormal, end.radius * across,
                   outward * (ahead / across));
  }
}

}  // namespace

void TentacleTube::Append(std::span<const Vec3> points, std::span<const float> radii, MeshData& mesh) {
  if (points.size() < 2 || radii.size() != points.size()) return;
  std::vector<Vec3> p;
  std::vector<float> r;
  Distinct(points, radii, p, r);
  if (p.size() < 2) return;
  const std::vector<Ring> rings = SpineRings(p, r);

  Writer writer(mesh);
  Vec3 normal = Perpendicular(rings.front().tangent);
  const Ring& root = rings.front();
  writer.BeginAt(root.centre - root.tangent * root.radius, -root.tangent);
  AddCapRings(writer, root, normal, -root.tangent, true);
  for (size_t i = 0; i < rings.size(); ++i) {
    const Ring& ring = rings[i];
    // Parallel transport: the reference direction keeps its angle to the spine, so the tube never twists.
    const Vec3 projected = normal - ring.tangent * glm::dot(normal, ring.tangent);
    normal = glm::length(projected) > 1e-5f ? glm::normalize(projected) : Perpendicular(ring.tangent);
    writer.AddRing(ring.centre, normal, glm::cross(ring.tangent, normal), ring.radius, Vec3(0));
  }
  const Ring& tip = rings.back();
  AddCapRings(writer, tip, normal, tip.tangent, false);
  writer.EndAt(tip.centre + tip.tangent * tip.radius, tip.tangent);
}

}  // namespace render

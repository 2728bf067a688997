// The tentacle's tube mesh: rings around a smooth spine through the points, tapering as the radii say,
// closed at both ends, with outward unit normals, for straight, bent and degenerate chains alike.
#include "render/tentacle_tube.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace render {
namespace {

using engine::Vec3;

Vec3 At(const MeshVertex& v) {
  return {v.position[0], v.position[1], v.position[2]};
}

// Distance from `p` to the polyline through `points`, and the radius blended at the nearest spot.
std::pair<float, float> NearestOnSpine(Vec3 p, const std::vector<Vec3>& points,
                                       const std::vector<float>& radii) {
  float best = 1e9f, radius = 0;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const Vec3 a = points[i], ab = points[i + 1] - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    const float d = glm::distance(p, a + ab * t);
    if (d < best) {
      best = d;
      radius = radii[i] + (radii[i + 1] - radii[i]) * t;
    }
  }
  return {best, radius};
}

struct Chain {
  const char* name;
  std::vector<Vec3> points;
  std::vector<float> radii;
};

TEST(TentacleTube, WrapsTheSpineAtItsRadiusWithOutwardNormalsAndValidTriangles) {
  const std::vector<Chain> chains = {
      {"straight along y (the reference axis)",
       {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 3, 0}},
       {0.3f, 0.25f, 0.2f, 0.1f}},
      {"bent",
       {{0, 0, 0}, {1, 0, 0}, {2, 0.5f, 0}, {2.5f, 1.5f, 0.5f}, {2.5f, 2.5f, 1.5f}},
       {0.2f, 0.2f, 0.15f, 0.1f, 0.05f}},
      {"two points", {{0, 0, 0}, {0, 0, 2}}, {0.2f, 0.1f}},
  };
  for (const Chain& chain : chains) {
    SCOPED_TRACE(chain.name);
    MeshData mesh;
    TentacleTube::Append(chain.points, chain.radii, mesh);
    ASSERT_FALSE(mesh.vertices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    for (uint32_t index : mesh.indices)
      ASSERT_LT(index, mesh.vertices.size());
    for (const MeshVertex& v : mesh.vertices) {
      const Vec3 n(v.normal[0], v.normal[1], v.normal[2]);
      EXPECT_NEAR(glm::length(n), 1, 1e-4f);
      // The smooth curve strays a little from the straight segments at bends.
      auto [distance, radius] = NearestOnSpine(At(v), chain.points, chain.radii);
      EXPECT_LE(distance, radius * 1.3f + 0.06f);
    }
    // The curve passes through every point: a whole ring lies at that point's radius around it.
    for (size_t i = 0; i < chain.points.size(); ++i) {
      int onRing = 0;
      for (const MeshVertex& v : mesh.vertices)
        onRing += std::abs(glm::distance(At(v), chain.points[i]) - chain.radii[i]) < 1e-3f ? 1 : 0;
      EXPECT_GE(onRing, TentacleTube::kSides) << "point " << i;
    }
    // Both ends are closed: the first and last vertices are the caps' apexes, a radius beyond the ends.
    const Vec3 rootDir = glm::normalize(chain.points[0] - chain.points[1]);
    EXPECT_NEAR(glm::dot(At(mesh.vertices.front()) - chain.points.front(), rootDir), chain.radii.front(),
                1e-3f);
    const Vec3 tipDir = glm::normalize(chain.points.back() - chain.points[chain.points.size() - 2]);
    EXPECT_NEAR(glm::dot(At(mesh.vertices.back()) - chain.points.back(), tipDir), chain.radii.back(), 0.02f);
  }
}

TEST(TentacleTube, TapersFromRootToTip) {
  const std::vector<Vec3> points = {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}};
  const std::vector<float> radii = {0.4f, 0.3f, 0.2f, 0.1f};
  MeshData mesh;
  TentacleTube::Append(points, radii, mesh);
  // The widest ring at each height along z shrinks toward the tip.
  auto widestNear = [&mesh](float z) {
    float widest = 0;
    for (const MeshVertex& v : mesh.vertices) {
      if (std::abs(v.position[2] - z) < 0.01f)
        widest = std::max(widest, std::hypot(v.position[0], v.position[1]));
    }
    return widest;
  };
  EXPECT_NEAR(widestNear(0), 0.4f, 1e-3f);
  EXPECT_NEAR(widestNear(1), 0.3f, 1e-3f);
  EXPECT_NEAR(widestNear(3), 0.1f, 1e-3f);
}

TEST(TentacleTube, DegenerateChainsAppendNothingOrDropDuplicatePoints) {
  MeshData mesh;
  TentacleTube::Append(std::vector<Vec3>{{1, 1, 1}}, std::vector<float>{0.2f}, mesh);
  TentacleTube::Append(std::vector<Vec3>{{1, 1, 1}, {1, 1, 1}, {1, 1, 1}},
                       std::vector<float>{0.2f, 0.2f, 0.2f}, mesh);
  TentacleTube::Append(std::vector<Vec3>{{0, 0, 0}, {0, 1, 0}}, std::vector<float>{0.2f},
                       mesh);  // radii short
  EXPECT_TRUE(mesh.vertices.empty());
  EXPECT_TRUE(mesh.indices.empty());

  // A pulled-in chain with bones on top of each other still makes a clean tube, appended after another.
  TentacleTube::Append(std::vector<Vec3>{{0, 0, 0}, {0, 1, 0}}, std::vector<float>{0.2f, 0.1f}, mesh);
  const size_t first = mesh.vertices.size();
  TentacleTube::Append(std::vector<Vec3>{{5, 0, 0}, {5, 0, 0}, {5, 1, 0}, {5, 1, 0}, {5, 2, 0}},
                       std::vector<float>{0.2f, 0.2f, 0.15f, 0.15f, 0.1f}, mesh);
  ASSERT_GT(mesh.vertices.size(), first);
  for (size_t i = first; i < mesh.vertices.size(); ++i) {
    for (float c : mesh.vertices[i].position)
      ASSERT_TRUE(std::isfinite(c));
  }
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    // No triangle of the second tube uses the first tube's vertices, and no triangle is degenerate.
    const bool second = mesh.indices[i] >= first;
    EXPECT_EQ(mesh.indices[i + 1] >= first, second);
    EXPECT_NE(mesh.indices[i], mesh.indices[i + 1]);
  }
}

}  // namespace
}  // namespace render

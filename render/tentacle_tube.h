// TentacleTube: the mesh of one tentacle as a single smooth, tapered tube along its bone chain, built on
// the CPU every frame from the bones' positions. The spine runs through the points as a Catmull-Rom curve
// (kSubdivisions rings per bone segment), each ring turned from the last by parallel transport so the tube
// never twists, the radius blends linearly from point to point, and both ends close with round caps.
//
//   TentacleTube::Append(points, radii, batch.mesh);   // many tentacles may share one mesh
//
// Limits: at least 2 points (fewer append nothing); points closer than a hair are merged; radii are clamped
// to >= 0.001.
#pragma once

#include <span>

#include "engine/math/math.h"
#include "render/primitive_mesh.h"

namespace render {

class TentacleTube {
 public:
  static constexpr int kSides = 10;
  static constexpr int kSubdivisions = 3;
  /// Rings of each round end cap, the tip point not counted.
  static constexpr int kCapRings = 3;

  /// Appends the tube through `points` (root first) with `radii` (one per point) to `mesh`.
  static void Append(std::span<const engine::Vec3> points, std::span<const float> radii, MeshData& mesh);
};

}  // namespace render

// PrimitiveMesh: the triangle meshes of the engine's primitive shapes, one shared mesh per shape, built
// on the CPU (SceneRenderer uploads each once). Unit extents: every shape fits [-0.5, 0.5] on each axis,
// so an instance's scale is the shape's size. The capsule is a sphere split at its equator: each vertex
// carries capSide (-1 lower half, +1 upper half) and the vertex shader pushes the halves apart along y, so
// its ends stay round however long it is (SceneCollector computes the push per instance).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/graphics/mesh_renderer.h"

namespace render {

struct MeshVertex {
  float position[3];
  float normal[3];
  /// Capsules: -1 or +1 for the lower or upper half; 0 for every other shape.
  float capSide;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
};

class PrimitiveMesh {
 public:
  /// Box: unit cube. Sphere: diameter 1. Capsule: diameter 1, halves touching (height 1 before the push).
  /// Cylinder: diameter 1, height 1. Cone: base of diameter 1 at y = -0.5, tip at y = +0.5.
  /// Plane: 1 x 1 in x-z facing +y. Quad: 1 x 1 in x-y facing -z.
  static MeshData Build(engine::PrimitiveShape shape);
  /// A flat disc of radius 0.5 in x-z facing +y (shadow blobs).
  static MeshData Disc(int segments = 24);
  /// Two triangles over [-0.5, 0.5]^2 in x-y (camera-facing particles; the shader turns them).
  static MeshData Billboard();
};

}  // namespace render

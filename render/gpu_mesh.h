// GpuMesh: one mesh on the GPU (vertex and index buffers) with a per-instance buffer, drawn with one
// instanced draw call for any number of instances. The mesh's vertices feed locations 0 (position),
// 1 (normal) and 2 (capSide); the instance layout names the rest.
#pragma once

#include <cstddef>
#include <vector>

#include "render/primitive_mesh.h"

namespace render {

struct InstanceAttribute {
  unsigned location;
  /// 1..4 floats; a mat4 is four attributes of 4 at consecutive locations.
  int components;
  size_t offset;
};

class GpuMesh {
 public:
  GpuMesh(const MeshData& mesh, const std::vector<InstanceAttribute>& layout, size_t instanceStride);
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  /// Swaps in new vertices and indices (meshes generated every frame); the instance layout stays.
  void Replace(const MeshData& mesh);
  /// Uploads `count` instances of `instanceStride` bytes and draws them in one call. Nothing is drawn
  /// (and false returned) for no instances or an empty mesh.
  bool Draw(const void* instances, size_t count);

 private:
  unsigned vertexArray_ = 0;
  unsigned vertexBuffer_ = 0;
  unsigned indexBuffer_ = 0;
  unsigned instanceBuffer_ = 0;
  int indexCount_ = 0;
  size_t instanceStride_;
  size_t instanceCapacity_ = 0;
};

}  // namespace render

/*
 * Holds one mesh in OpenGL buffers and draws many instances of it in a single call. The
 * constructor records the vertex and instance layouts in a vertex array, which Replace and Draw
 * then only need to bind. Every method, the destructor included, needs the OpenGL context to be
 * current.
 */
#include "render/gpu_mesh.h"

#include <algorithm>

#include "render/gl.h"

namespace render {
namespace {

// OpenGL takes offsets into the bound buffer through a pointer parameter.
const void* ByteOffset(size_t offset) {
  return reinterpret_cast<const void*>(offset);
}

}  // namespace

GpuMesh::GpuMesh(const MeshData& mesh, const std::vector<InstanceAttribute>& layout, size_t instanceStride)
    : indexCount_(static_cast<int>(mesh.indices.size())), instanceStride_(instanceStride) {
  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);

  glGenBuffers(1, &vertexBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  // The mesh occupies locations 0 to 2, so the instance layout has to use others.
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, ByteOffset(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, ByteOffset(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, ByteOffset(offsetof(MeshVertex, capSide)));

  glGenBuffers(1, &indexBuffer_);
  // The vertex array remembers this binding, so it must be made while the array is bound; Replace
  // and Draw rely on it.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);

  glGenBuffers(1, &instanceBuffer_);
  // Has to be bound before the loop, as each attribute pointer captures the current array buffer.
  // Storage comes only with the first Draw.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  for (const InstanceAttribute& attribute : layout) {
    glEnableVertexAttribArray(attribute.location);
    glVertexAttribPointer(attribute.location, attribute.components, GL_FLOAT, GL_FALSE,
                          static_cast<GLsizei>(instanceStride_), ByteOffset(attribute.offset));
    // Advances the attribute once per instance instead of once per vertex.
    glVertexAttribDivisor(attribute.location, 1);
  }
  glBindVertexArray(0);
}

void GpuMesh::Replace(const MeshData& mesh) {
  glBindVertexArray(vertexArray_);
  // New storage each time (orphaning the old), so the upload never waits for the last frame's draw.
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
               mesh.vertices.data(), GL_STREAM_DRAW);
  // Reaches the index buffer through the vertex array bound above.
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
               mesh.indices.data(), GL_STREAM_DRAW);
  indexCount_ = static_cast<int>(mesh.indices.size());
  glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteVertexArrays(1, &vertexArray_);
}

// `instances` must hold `count` records of instanceStride_ bytes. Returns false when there was
// nothing to draw and no call was issued.
bool GpuMesh::Draw(const void* instances, size_t count) {
  if (count == 0 || indexCount_ == 0) return false;
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const size_t bytes = count * instanceStride_;
  // Counted in instances and never shrinks: from 100, a request for 101 grows it to 200 and one
  // for 500 to 500.
  if (count > instanceCapacity_) instanceCapacity_ = std::max(count, instanceCapacity_ * 2);
  // Fresh storage every draw (growing or orphaning the old), so the upload never waits for earlier draws.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * instanceStride_), nullptr,
               GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances);
  glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
  glBindVertexArray(0);
  return true;
}

}  // namespace render

// SceneFrame: what the 3D pass draws in one frame, gathered from the scene model by SceneCollector and
// drawn by SceneRenderer: camera matrices, the light, instance batches (one per shape and pass, each one
// draw call), the tentacles as generated tube meshes (one per material, each one draw call), shadow blobs
// and particle sprites.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <vector>

#include "engine/graphics/mesh_renderer.h"
#include "engine/math/color.h"
#include "engine/math/math.h"
#include "render/primitive_mesh.h"

namespace render {

/// Opaque: lit, depth-written. Emissive: unlit full colour. Transparent: colour alpha below 1, blended
/// after the opaque passes, back to front within each shape.
enum class RenderPass : uint8_t { Opaque, Emissive, Transparent };

inline constexpr size_t kShapeCount = 7;
/// Colours with less alpha are drawn in the transparent pass.
inline constexpr float kOpaqueAlpha = 0.999f;
inline constexpr size_t kPassCount = 3;

/// One drawn shape: 24 floats as the GPU reads them.
struct MeshInstance {
  glm::mat4 model;
  engine::Color color;
  /// x: capsule push of each half along local y (unit-mesh units); y: 1 when emissive.
  engine::Vec4 params{0};
};

struct RenderBatch {
  engine::PrimitiveShape shape = engine::PrimitiveShape::Box;
  RenderPass pass = RenderPass::Opaque;
  std::vector<MeshInstance> instances;
};

/// A soft dark disc on the ground under an object: centre (y = ground), radius, darkness 0..1.
struct ShadowBlob {
  engine::Vec4 centreRadius;
  float strength;
};

struct ParticleSprite {
  /// World position and size (diameter).
  engine::Vec4 positionSize;
  engine::Color color;
};

/// Every tentacle of one material as one mesh in world space (drawn in the opaque or transparent pass as
/// the colour's alpha says).
struct TubeBatch {
  engine::Color color;
  bool emissive = false;
  MeshData mesh;

  bool transparent() const { return color.a < kOpaqueAlpha; }
};

struct SceneFrame {
  glm::mat4 view{1};
  glm::mat4 projection{1};
  engine::Vec3 cameraPosition{0};
  engine::Color clearColor;
  /// The way the light travels (normalised), its colour times its intensity.
  engine::Vec3 lightDirection{0, -1, 0};
  engine::Vec3 lightColor{1};

  std::array<RenderBatch, kShapeCount * kPassCount> batches;
  std::vector<ShadowBlob> shadows;
  std::vector<ParticleSprite> particles;
  std::vector<TubeBatch> tubes;
  /// Renderers gathered, and bone segments drawn as tentacle tubes.
  int meshCount = 0;
  int tentacleSegments = 0;

  static size_t BatchIndex(engine::PrimitiveShape shape, RenderPass pass) {
    return static_cast<size_t>(shape) * kPassCount + static_cast<size_t>(pass);
  }
  RenderBatch& batch(engine::PrimitiveShape shape, RenderPass pass) {
    return batches[BatchIndex(shape, pass)];
  }
  const RenderBatch& batch(engine::PrimitiveShape shape, RenderPass pass) const {
    return batches[BatchIndex(shape, pass)];
  }
  /// The tube batch of a material, added when new.
  TubeBatch& tubeBatch(engine::Color color, bool emissive);
  /// Empties the lists but keeps their memory.
  void Clear();
};

}  // namespace render

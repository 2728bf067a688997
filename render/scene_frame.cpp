#include "render/scene_frame.h"

#include <algorithm>

namespace render {

TubeBatch& SceneFrame::tubeBatch(engine::Color color, bool emissive) {
  for (TubeBatch& batch : tubes) {
    if (batch.emissive == emissive && batch.color == color) return batch;
  }
  tubes.push_back({color, emissive, {}});
  return tubes.back();
}

void SceneFrame::Clear() {
  for (size_t i = 0; i < batches.size(); ++i) {
    batches[i].shape = static_cast<engine::PrimitiveShape>(i / kPassCount);
    batches[i].pass = static_cast<RenderPass>(i % kPassCount);
    batches[i].instances.clear();
  }
  shadows.clear();
  particles.clear();
  // Tube batches keep their memory from frame to frame; those of materials no longer seen go.
  std::erase_if(tubes, [](const TubeBatch& batch) { return batch.mesh.vertices.empty(); });
  for (TubeBatch& batch : tubes) {
    batch.mesh.vertices.clear();
    batch.mesh.indices.clear();
  }
  meshCount = 0;
  tentacleSegments = 0;
}

}  // namespace render

#include "render/scene_frame.h"

namespace render {

void SceneFrame::Clear() {
  for (size_t i = 0; i < batches.size(); ++i) {
    batches[i].shape = static_cast<engine::PrimitiveShape>(i / kPassCount);
    batches[i].pass = static_cast<RenderPass>(i % kPassCount);
    batches[i].instances.clear();
  }
  shadows.clear();
  particles.clear();
  meshCount = 0;
  tentacleSegments = 0;
}

}  // namespace render

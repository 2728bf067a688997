// SkinnedMeshRenderer: the renderer of a character's body, the one the game flashes and hides (material
// swaps, enabled flag). Drawn like a MeshRenderer; the shape stands in for the authored mesh.
#pragma once

#include "engine/graphics/mesh_renderer.h"

namespace engine {

class SkinnedMeshRenderer final : public MeshRenderer {
 public:
  using MeshRenderer::MeshRenderer;
};

}  // namespace engine

/*
 * Fits the ladder's rails and rungs each frame to the height between this object and the body
 * above.
 */
#include "game/enemies/ladder_reel.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/graphics/mesh_renderer.h"

namespace game {

void LadderReel::LateUpdate() {
  length_ = top ? std::max(0.0f, top->position().y - topGap - transform().position().y) : 0.0f;
  for (const engine::Ref<engine::MeshRenderer>& rail : rails) {
    if (!rail) continue;
    rail->SetEnabled(length_ > 0.01f);
    engine::Vec3 size = rail->size();
    size.y = std::max(length_, 0.01f);
    rail->SetSize(size);
    engine::Vec3 offset = rail->offset();
    offset.y = length_ * 0.5f;
    rail->SetOffset(offset);
  }
  for (size_t i = 0; i < rungs.size(); ++i) {
    // For a length of 4.4 and a spacing of 0.5, rung 8 (4.25) shows and rung 9 (4.75) does not.
    if (rungs[i]) rungs[i]->SetEnabled((static_cast<float>(i) + 0.5f) * rungSpacing < length_);
  }
}

}  // namespace game

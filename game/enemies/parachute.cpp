/*
 * Moves an openness value between 0 and 1 each frame and derives the canopy's visibility and scale
 * from it.
 */
#include "game/enemies/parachute.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/enemies/enemy_paratrooper.h"

namespace game {

void Parachute::OnEnable() {
  openness_ = 0;
  Show();
}

void Parachute::LateUpdate() {
  const bool coming = paratrooper && paratrooper->onLadder;
  const float dt = world().time().deltaTime();
  if (coming) {
    // With openTime 0.2 and frames of 0.05 s, each adds 0.25, so opening takes four frames; the
    // floor avoids division by zero.
    openness_ = std::min(1.0f, openness_ + dt / std::max(openTime, 1e-3f));
  } else {
    openness_ = std::max(0.0f, openness_ - dt / std::max(foldTime, 1e-3f));
  }
  Show();
}

void Parachute::Show() {
  if (!canopy) return;
  canopy->SetActive(openness_ > 0);
  // Folding squashes it down onto the pack and draws it in.
  const float across = 0.3f + 0.7f * openness_;
  canopy->transform().SetLocalScale(engine::Vec3(across, std::max(openness_, 0.01f), across));
}

}  // namespace game

/*
 * Picks one look at random on each enable and hands its animator to the runaway enemy.
 */
#include "game/enemies/random_skin_activator.h"

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/enemies/enemy_runaway.h"

namespace game {

void RandomSkinActivator::OnEnable() {
  if (skins.empty()) return;
  int chosen = world().random().Range(0, static_cast<int>(skins.size()));
  // All looks go off first, since a reused object may still show its previous one; an empty chosen
  // slot leaves none visible.
  for (const engine::Ref<engine::GameObject>& skin : skins) {
    if (skin) skin->SetActive(false);
  }
  engine::GameObject* look = skins[static_cast<size_t>(chosen)].get();
  if (!look) return;
  look->SetActive(true);
  auto* animator = look->GetComponentInChildren<engine::Animator>();
  if (enemyRunaway && animator) enemyRunaway->SetAnimator(animator);
}

}  // namespace game

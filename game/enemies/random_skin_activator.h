// RandomSkinActivator: a civilian wears one of several looks, drawn anew each time it is enabled (a pooled
// civilian may come back in another look). The chosen look's animation controller becomes the civilian's,
// so the runaway logic drives what is seen.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class EnemyRunaway;

class RandomSkinActivator : public engine::Component {
 public:
  /// The looks, each its own object under the civilian.
  std::vector<engine::Ref<engine::GameObject>> skins;
  engine::Ref<EnemyRunaway> enemyRunaway;

 protected:
  void OnEnable() override;
};

}  // namespace game

// Preloader: sits in the launch scene and jumps to the remembered level when it first becomes active.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/framework/level_manager.h"

namespace game {

class Preloader : public engine::Component {
 public:
  /// Scene setting: the launch scene's LevelManager.
  engine::Ref<LevelManager> levelManager;

 protected:
  void Start() override { levelManager->LoadLastLevel(); }
};

}  // namespace game

// FramerateLock: fixes the game's target frame rate at 60 when created.
#pragma once

#include "engine/core/component.h"

namespace game {

class FramerateLock : public engine::Component {
 public:
  static constexpr int kFrameRate = 60;

 protected:
  void Awake() override;
};

}  // namespace game

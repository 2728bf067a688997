// VibrationManager: the game's three haptic patterns, given only while the haptics switch is on. One per
// level scene, reached with VibrationManager::Instance().
//
//   VibrationManager::Instance().Micro();   // 10 ms: a tentacle grabs
//   VibrationManager::Instance().Peek();    // each hit on the creature
#pragma once

#include "game/framework/singleton.h"

namespace game {

class VibrationManager : public Singleton<VibrationManager> {
 public:
  static constexpr int kMicroMilliseconds = 10;

  void Micro();
  void Pop();
  void Peek();

 protected:
  void Start() override;
};

}  // namespace game

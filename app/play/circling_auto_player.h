// CirclingAutoPlayer: the simplest built-in player: it taps the "StartButton" whenever one can be clicked
// (at most twice a second) and steers the scene's joystick round a slow circle.
#pragma once

#include <cstdint>

#include "app/play/auto_player.h"

namespace app {

class CirclingAutoPlayer final : public AutoPlayer {
 public:
  static constexpr const char* kStartButton = "StartButton";
  /// Radians of the steering direction per second of game time.
  static constexpr float kTurnRate = 0.6f;

  void Tick(engine::World& world) override;
  int taps() const { return taps_; }

 private:
  int64_t lastTapFrame_ = -1000;
  int taps_ = 0;
};

}  // namespace app

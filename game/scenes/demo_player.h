// DemoPlayer: the framework demo's stand-in for the player's taps. It presses the start button after a
// short wait and, once the try is won, records the win and moves on to the next level.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/framework/start_on_click.h"
#include "game/scenes/framework_demo_report.h"

namespace game {

class DemoPlayer : public engine::Component {
 public:
  // Scene settings.
  engine::Ref<StartOnClick> startButton;
  std::shared_ptr<FrameworkDemoReport> report;
  /// Game seconds before the start press.
  float startDelay = 0.5f;
  /// Seconds between the win and the request for the next level (an awaited call).
  float nextLevelDelay = 0.5f;

 protected:
  void Start() override;

 private:
  void PressStart();
  void OnWin();
  void MoveOn();

  double startTime_ = 0;
};

}  // namespace game

// AdInvoker: once a try has started, asks for a delayed interstitial every 5 s of game time for as long
// as the scene lives, but only while the try runs (IsGameLaunched).
#pragma once

#include "engine/core/component.h"
#include "engine/coroutine/coroutine.h"

namespace game {

class AdInvoker : public engine::Component {
 public:
  static constexpr float kPeriod = 5;

  void TryShowAd();

 protected:
  void Start() override;

 private:
  engine::Coroutine Repeat();
  bool started_ = false;
};

}  // namespace game

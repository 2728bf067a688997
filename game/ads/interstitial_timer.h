// InterstitialTimer: the countdown shown before a triggered interstitial, one per level scene. The bar
// fills over _showInterDelay seconds of game time while the label counts down (3, 2, 1 for 3 s); at the
// end the action runs and the display hides. A new countdown restarts from zero; StopTimer (also when the
// timer is disabled) hides it without running the action.
#pragma once

#include <functional>

#include "engine/core/ref.h"
#include "engine/coroutine/coroutine.h"
#include "game/framework/singleton.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class InterstitialTimer : public Singleton<InterstitialTimer> {
 public:
  /// Scene settings. [Limit: _showInterDelay > 0]
  float _showInterDelay = 3;
  engine::Ref<engine::GameObject> _continer;
  engine::Ref<engine::Image> _progressBar;
  engine::Ref<engine::Text> _timerText;

  float ShowInterDelay() const { return _showInterDelay; }
  void ShowTimer(std::function<void()> continueAction);
  void StopTimer();
  bool running() const { return countdown_ != 0; }

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  engine::Coroutine Countdown(std::function<void()> continueAction);
  void Show(float elapsed);

  engine::CoroutineId countdown_ = 0;
};

}  // namespace game

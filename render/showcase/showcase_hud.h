// ShowcaseHud: the showcase's HUD logic: the start button hides itself and starts the count when
// clicked; the eaten counter then ticks up, the health bar drains and refills, the radial timer sweeps.
// Its debug GUI shows a "Shake" button that shakes the camera (and counts its presses).
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace render {

class ShowcaseHud : public engine::Component {
 public:
  static constexpr const char* kShakeLabel = "Shake";

  engine::Ref<engine::Button> startButton;
  engine::Ref<engine::Text> counter;
  engine::Ref<engine::Image> healthFill;
  engine::Ref<engine::Image> timer;

  bool started() const { return started_; }
  int startClicks() const { return startClicks_; }
  int shakePresses() const { return shakePresses_; }

 protected:
  void Start() override;
  void Update() override;
  void OnGUI() override;

 private:
  void OnStart();

  bool started_ = false;
  int startClicks_ = 0;
  int shakePresses_ = 0;
  int eaten_ = -1;
  double startTime_ = 0;
};

}  // namespace render

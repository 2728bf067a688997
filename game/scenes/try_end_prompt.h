// TryEndPrompt: a short "continue" panel shown when a try ends, until the game has its finish panels:
// after a win it says so and its button loads the next level (OnLoadNextScene), after a loss it offers a
// retry (OnRestartScene). After a win it also offers the try's coins once more for a rewarded video (the
// bonus button, paid only for a video played to its end). The built-in player presses the same buttons.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class TryEndPrompt : public engine::Component {
 public:
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::Text> title;
  engine::Ref<engine::Text> caption;
  engine::Ref<engine::Button> button;
  /// Optional: the coins-for-a-video offer after a win.
  engine::Ref<engine::Button> bonusButton;
  engine::Ref<engine::Text> bonusCaption;
  /// Seconds between the end of the try and the panel.
  float showDelay = 0.8f;

  bool shown() const;
  bool won() const { return won_; }
  /// The panel shows the coins-for-a-video offer, not yet taken.
  bool bonusOffered() const;

 protected:
  void Start() override;

 private:
  void ShowLater(bool won);
  void Continue();
  void TakeBonus();

  bool won_ = false;
  bool answered_ = false;
  int bonusCoins_ = 0;
};

}  // namespace game

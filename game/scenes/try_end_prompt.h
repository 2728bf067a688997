// TryEndPrompt: a short "continue" panel shown when a try ends, until the game has its finish panels:
// after a win it says so and its button loads the next level (OnLoadNextScene), after a loss it offers a
// retry (OnRestartScene). The built-in player presses the same button.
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
  /// Seconds between the end of the try and the panel.
  float showDelay = 0.8f;

  bool shown() const;
  bool won() const { return won_; }

 protected:
  void Start() override;

 private:
  void ShowLater(bool won);
  void Continue();

  bool won_ = false;
  bool answered_ = false;
};

}  // namespace game

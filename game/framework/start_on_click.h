// StartOnClick: the start button's click handler. Launches the try and hides the button.
#pragma once

#include "engine/core/component.h"

namespace game {

class StartOnClick : public engine::Component {
 public:
  /// Raises OnStartGame of the scene's Observer, then deactivates this object. A click on the hidden
  /// button is ignored, so one button launches one try.
  void StartGame();
};

}  // namespace game

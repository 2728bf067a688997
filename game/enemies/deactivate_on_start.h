// Visible only before play: hides its object when the try starts.
#pragma once

#include "engine/core/component.h"

namespace game {

class DeactivateOnStart : public engine::Component {
 protected:
  void Start() override;
};

}  // namespace game

// ShowcaseCreature: the showcase's stand-in creature: it walks where the scene's joystick points (x right,
// y forward on the ground), turns to face its way and stays inside the arena.
#pragma once

#include "engine/core/component.h"

namespace render {

class ShowcaseCreature : public engine::Component {
 public:
  float speed = 4;
  /// Half the side of the square it may walk in.
  float arenaHalfSize = 12;

 protected:
  void Update() override;
};

}  // namespace render

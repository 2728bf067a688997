// An effect object that drifts forward and, a second after each enable, shrinks away and is destroyed.
#pragma once

#include "engine/core/component.h"

namespace game {

class AutoDestroy : public engine::Component {
 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void ShrinkAndDestroy();
};

}  // namespace game

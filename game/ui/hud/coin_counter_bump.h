// CoinCounterBump: the coin counter swells a little each time a flying coin lands on it, so the player
// sees the money arrive. It listens to the scene's CoinAnimator; a bump that comes while one is running
// finishes that one first, so the counter always settles back on its own size.
#pragma once

#include "engine/core/component.h"

namespace game {

class CoinCounterBump : public engine::Component {
 public:
  /// Share of the counter's size added at the bump's peak. [Limit: >= 0]
  float strength = 0.25f;
  /// Seconds. [Limit: > 0]
  float duration = 0.2f;

  void Bump();

 protected:
  void Start() override;
};

}  // namespace game

// EnemyParatrooper: a soldier dropped by a helicopter. It first climbs down the last stretch of the
// ladder (0.7 s, moving with it, not grabbable, no soldier logic), then its agent is switched on and it
// fights as a soldier, its first attack on the first frame in range.
//
// Its template has its navigation agent disabled: the end of the descent enables it.
#pragma once

#include "game/enemies/enemy_shooting.h"

namespace game {

class EnemyParatrooper : public EnemyShooting {
 public:
  static constexpr float kDescentHeight = 1.8f;
  static constexpr float kDescentDuration = 0.7f;

  bool onLadder = false;

  /// Hangs the paratrooper on `ladderParent` and starts the descent.
  void StartLadderDescend(engine::Transform& ladderParent);

 protected:
  void Start() override;
  void Update() override;

 private:
  void SetOnLadder(bool value);
  void LandFromLadder();
};

}  // namespace game

// Parachute: a paratrooper comes down under an open canopy. After every frame's updates the canopy (an
// object holding the canopy and its cords) opens while the paratrooper is on its way down (onLadder) and
// folds away once it has landed; folded, the object is off. On screen only.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class EnemyParatrooper;

class Parachute : public engine::Component {
 public:
  engine::Ref<EnemyParatrooper> paratrooper;
  engine::Ref<engine::GameObject> canopy;
  /// Seconds to open and to fold. [Limit: > 0]
  float openTime = 0.2f;
  float foldTime = 0.5f;

  /// 0 folded, 1 open.
  float openness() const { return openness_; }

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  void Show();

  float openness_ = 0;
};

}  // namespace game

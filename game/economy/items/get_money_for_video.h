// GetMoneyForVideo: the shop's button that pays _moneyAmount coins for one rewarded video (through the
// advert helper), with a burst of coins flying to the coin counter, reported as the shop purchase
// "GetSoftRewarded" paid by Video.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"

namespace game {

class GetMoneyForVideo : public engine::Component {
 public:
  /// Authored. [Limit: >= 0]
  int _moneyAmount = 100;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Transform> coinsMoveFrom;

  void TryGetMoneyForVideo();

 protected:
  void Awake() override;

 private:
  void Pay();
};

}  // namespace game

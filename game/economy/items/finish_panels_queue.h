// FinishPanelsQueue: a level end that follows a win only: the reward multiplier on a fixed reward of 125
// coins, then the gift panel, and closing the gift panel loads the next level (it runs what the hub's
// OnLoadNextScene held when the gift panel opened). A loss shows nothing through it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/economy/items/gift_progress_update_panel.h"
#include "game/ui/level_end/reward_multiplier_panel.h"

namespace game::Templates::UI {

class FinishPanelsQueue : public engine::Component {
 public:
  static constexpr int kReward = 125;

  engine::Ref<RewardMultiplier::RewardMultiplierPanel> _rewardMultiplierPanel;
  engine::Ref<GiftProgressUpdatePanel> _giftProgressUpdatePanel;

  void ShowMultiplierPanel();
  void ShowGiftPanel();

 protected:
  void Awake() override;
};

}  // namespace game::Templates::UI

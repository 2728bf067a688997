#include "game/economy/items/finish_panels_queue.h"

#include <functional>

#include "game/framework/observer.h"

namespace game::Templates::UI {

void FinishPanelsQueue::Awake() {
  Observer::Instance().OnWinLevel.Add(*this, [this] { ShowMultiplierPanel(); });
}

void FinishPanelsQueue::ShowMultiplierPanel() {
  if (_rewardMultiplierPanel) {
    _rewardMultiplierPanel->ShowPanel(kReward, [this] { ShowGiftPanel(); });
  } else {
    ShowGiftPanel();
  }
}

void FinishPanelsQueue::ShowGiftPanel() {
  // The listeners the next-level event holds now: one added later is not run by this close.
  std::function<void()> moveOn = Observer::Instance().OnLoadNextScene.Snapshot();
  if (_giftProgressUpdatePanel) {
    _giftProgressUpdatePanel->ShowPanel(moveOn);
  } else {
    moveOn();
  }
}

}  // namespace game::Templates::UI

// GiftProgressUpdatePanel: the gift shown after a won level. Each showing adds one level's worth of
// progress to the current gift and fills its bar; then, by the gift's state, it offers one rewarded
// video to boost the progress (boost panel), or, for a received gift the shop sells for exactly one video,
// one video to own it at once (unlock panel), or closes by itself ShowProgressDelay seconds later.
// Closing runs the caller's callback (the level-end flow moves on to the next level).
//
//   giftPanel.ShowPanel([] { Observer::Instance().OnLoadNextScene.Raise(); });
//
// Every showing closes exactly once: a failed, skipped or unavailable video closes at once (progress
// already added stays), a video answer that comes after the close changes nothing, and a video that never
// answers closes the panel after kVideoAnswerTimeout real seconds. With every gift received the panel
// closes as soon as it is shown.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "game/economy/items/gifts_queue.h"
#include "game/economy/items/next_gift_progress_bar.h"
#include "game/ui/rewarded/rewarded_panel.h"

namespace game {

class GiftProgressUpdatePanel : public engine::Component {
 public:
  static constexpr float ShowProgressDelay = 2;
  /// Real seconds a requested video may take to answer before the panel gives up on it.
  static constexpr float kVideoAnswerTimeout = 120;

  // Authored.
  engine::Ref<engine::GameObject> _panelContainer;
  engine::Ref<engine::Image> _giftImage;
  engine::Ref<engine::Image> _giftShadowImage;
  engine::Ref<NextGiftProgressBar> _nextGiftProgress;
  engine::Ref<Templates::UI::RewardedPanel> _boostPanel;
  engine::Ref<Templates::UI::RewardedPanel> _unlockPanel;

  void ShowPanel(std::function<void()> onPanelClosed);
  void TryBoostProgress();
  void BoostProgress();
  void TryUnlockItemToUse();
  void UnlockItemToUse();
  /// Hides the panel and runs the close callback, once per showing.
  void Close();

  /// The gift the panel shows; null once every gift is received.
  GiftItem* NextGift() const { return _nextGift; }
  bool shown() const { return shown_; }
  bool closed() const { return closed_; }
  bool waitingForVideo() const { return waitingForVideo_; }

 protected:
  void Start() override;

 private:
  void TakeNextGift();
  void ShowUnlockPanel();
  /// Asks the ads facade for a video; `rewarded` runs on a payout, Close on anything else.
  void RequestVideo(const std::string& placement, void (GiftProgressUpdatePanel::*rewarded)());
  void CloseLater();
  bool AwaitsAnswer(int request) const { return request_ == request && waitingForVideo_ && !closed_; }

  std::function<void()> _onPanelClosed;
  GiftsQueue* _giftsQueue = nullptr;
  GiftItem* _nextGift = nullptr;
  bool shown_ = false;
  bool closed_ = false;
  bool waitingForVideo_ = false;
  // Each showing and each request takes a number; an answer or a delayed close for an older one is stale.
  int showing_ = 0;
  int request_ = 0;
};

}  // namespace game

/*
 * Runs one showing of the gift panel from opening to a single close. ShowPanel adds the level's
 * progress, then either opens a sub-panel, whose answer leads through RequestVideo to
 * BoostProgress or UnlockItemToUse, or goes to CloseLater; the paths meet in Close. Since answers
 * and timers arrive later, showing_ and request_ number what they belong to, and closed_ and
 * waitingForVideo_ tell whether one is still expected.
 */
#include "game/economy/items/gift_progress_update_panel.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "game/ads/ads_manager.h"
#include "game/economy/items/inventory.h"
#include "game/framework/delay_handler.h"

namespace game {

using Status = GiftItem::GiftStatus;

void GiftProgressUpdatePanel::Start() {
  if (_panelContainer) _panelContainer->SetActive(false);
  _giftsQueue = &GiftsQueue::Instance();
  TakeNextGift();
}

void GiftProgressUpdatePanel::TakeNextGift() {
  if (!_giftsQueue) _giftsQueue = &GiftsQueue::Instance();
  // Next throws once every gift is received, so IsAllReceived is asked first. The pointer aims
  // into the queue's own vector and is kept between showings.
  _nextGift = _giftsQueue->IsAllReceived() ? nullptr : &_giftsQueue->Next();
  if (!_nextGift) return;
  for (engine::Image* image : {_giftImage.get(), _giftShadowImage.get()}) {
    if (!image) continue;
    image->SetSprite(_nextGift->Icon().shape);
    // The shadow keeps its own colour: only the shape follows the gift.
    if (image == _giftImage.get()) image->SetColor(_nextGift->Icon().color);
  }
  if (_nextGiftProgress) _nextGiftProgress->Initialize(_nextGift->ReceiveProgress());
}

void GiftProgressUpdatePanel::ShowPanel(std::function<void()> onPanelClosed) {
  _onPanelClosed = std::move(onPanelClosed);
  ++showing_;
  shown_ = true;
  closed_ = false;
  // Dropping the flag also disowns a video still pending from the last showing, as AwaitsAnswer
  // needs it set.
  waitingForVideo_ = false;
  if (_panelContainer) _panelContainer->SetActive(true);
  // Shown before the panel ever started (built and shown in one frame): take the gift now.
  if (!_giftsQueue || (_nextGift && _nextGift->IsReceived())) TakeNextGift();
  if (!_nextGift) {
    Close();
    return;
  }
  // Added before the status is read, so the showing that completes a gift already acts on it: 80
  // plus 25 gives 105, the gift is received, and the switch below can offer the unlock video.
  _nextGift->IncreaseProgress();
  if (_nextGiftProgress) _nextGiftProgress->UpdateVisualProgress(_nextGift->ReceiveProgress());
  switch (_nextGift->CurrentStatus()) {
    case Status::LockedCanBeBoosted:
      if (_boostPanel) {
        engine::Ref<GiftProgressUpdatePanel> self(this);
        const int showing = showing_;
        _boostPanel->ShowPanel(
            [self, showing] {
              if (self && self->showing_ == showing) self->TryBoostProgress();
            },
            [self, showing] {
              if (self && self->showing_ == showing) self->Close();
            });
        return;
      }
      break;
    case Status::UnlockedToShopForOneVideo:
      if (_unlockPanel) {
        ShowUnlockPanel();
        return;
      }
      break;
    default:
      break;
  }
  CloseLater();
}

void GiftProgressUpdatePanel::ShowUnlockPanel() {
  engine::Ref<GiftProgressUpdatePanel> self(this);
  const int showing = showing_;
  _unlockPanel->ShowPanel(
      [self, showing] {
        if (self && self->showing_ == showing) self->TryUnlockItemToUse();
      },
      [self, showing] {
        if (self && self->showing_ == showing) self->Close();
      });
}

void GiftProgressUpdatePanel::CloseLater() {
  const int showing = showing_;
  DelayHandler::Instance().DelayedCallCoroutine(
      ShowProgressDelay,
      [this, showing] {
        // If the panel is shown again within the delay, say showing 3 after 2, the timer of
        // showing 2 finds a different number and leaves the new one open.
        if (showing_ == showing) Close();
      },
      *this);
}

void GiftProgressUpdatePanel::TryBoostProgress() {
  // A second press while a video is pending must not request another one.
  if (closed_ || waitingForVideo_ || !_nextGift) return;
  if (_boostPanel) _boostPanel->HidePanel();
  RequestVideo("Boost " + _nextGift->Name() + " Gift Progress", &GiftProgressUpdatePanel::BoostProgress);
}

void GiftProgressUpdatePanel::TryUnlockItemToUse() {
  if (closed_ || waitingForVideo_ || !_nextGift) return;
  if (_unlockPanel) _unlockPanel->HidePanel();
  RequestVideo("Unlock " + _nextGift->Name() + " Item To Use", &GiftProgressUpdatePanel::UnlockItemToUse);
}

void GiftProgressUpdatePanel::RequestVideo(const std::string& placement,
                                           void (GiftProgressUpdatePanel::*rewarded)()) {
  waitingForVideo_ = true;
  const int request = ++request_;
  // The facade's lists outlive nothing but the scene; the panel may have closed by the time they run.
  engine::Ref<GiftProgressUpdatePanel> self(this);
  auto& ads = Templates::Ads::AdsManager::Instance();
  ads.onRewardedAdFailedOrDiscarded.Add([self, request] {
    if (!self || !self->AwaitsAnswer(request)) return;
    self->waitingForVideo_ = false;
    self->Close();
  });
  ads.onRewardedAdRewarded.Add([self, request, rewarded] {
    if (!self || !self->AwaitsAnswer(request)) return;
    // Cleared before the reward runs: BoostProgress may open the unlock panel, and
    // TryUnlockItemToUse refuses while a video is awaited.
    self->waitingForVideo_ = false;
    (self.get()->*rewarded)();
  });
  DelayHandler::Instance().DelayedCallCoroutineRealtime(
      kVideoAnswerTimeout,
      [this, request] {
        if (!AwaitsAnswer(request)) return;
        engine::Log::Warning("gift panel: no answer to the video in " +
                             std::to_string(static_cast<int>(kVideoAnswerTimeout)) + " s; moving on");
        waitingForVideo_ = false;
        Close();
      },
      *this);
  // Requested last, so that an answer given within this very call finds its handlers registered
  // and the flag set.
  ads.ShowRewardedAd(placement);
}

void GiftProgressUpdatePanel::BoostProgress() {
  if (closed_ || !_nextGift) return;
  _nextGift->BoostProgress();
  if (_nextGiftProgress) _nextGiftProgress->UpdateVisualProgress(_nextGift->ReceiveProgress());
  // The boost itself may complete the gift, which then gets the same unlock offer as in ShowPanel.
  // A gift still locked gets no second boost in this showing: 50 plus 20 leaves 70, and the panel
  // closes after the delay.
  if (_unlockPanel && _nextGift->CurrentStatus() == Status::UnlockedToShopForOneVideo) {
    ShowUnlockPanel();
    return;
  }
  CloseLater();
}

void GiftProgressUpdatePanel::UnlockItemToUse() {
  if (closed_ || !_nextGift) return;
  Inventory::Instance().GetItem(_nextGift->Name()).UnlockToUse();
  Close();
}

void GiftProgressUpdatePanel::Close() {
  if (closed_) return;
  // Set first, so a Close reached again from the panels or the callback below returns at the check
  // above.
  closed_ = true;
  waitingForVideo_ = false;
  if (_boostPanel) _boostPanel->Close();
  if (_unlockPanel) _unlockPanel->Close();
  if (_panelContainer) _panelContainer->SetActive(false);
  // A copy: the callback loads the next scene and may outlive nothing here.
  if (auto callback = _onPanelClosed) callback();
}

}  // namespace game

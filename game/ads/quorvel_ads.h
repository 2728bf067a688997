// QuorvelAds: the facade's back-end over the publisher SDK's ads manager. Loading and the banner are the
// publisher's business, so those calls do nothing; an interstitial request always ends in the closed
// callbacks (also when the publisher refuses it), a rewarded one in the success callbacks or, when it does
// not pay, the failure callbacks. Answers are tied to `owner` (the facade): once it is gone they are
// dropped, so a scene load never leaves the publisher calling into a dead scene.
#pragma once

#include <string>

#include "engine/core/ref.h"
#include "game/ads/ad_callback_list.h"
#include "game/ads/i_ads_impl.h"

namespace engine {
class Object;
}

namespace game::Templates::Ads {

class QuorvelAds final : public IAdsImpl {
 public:
  explicit QuorvelAds(const engine::Object& owner) : owner_(&owner) {}

  AdCallbackList OnInterClosedEvent;
  AdCallbackList OnRewardedSuccessEvent;
  AdCallbackList OnRewardedFailedEvent;

  void Initialize() override {}
  void LoadInterstitial() override {}
  void LoadBanner() override {}
  void ShowBanner() override {}
  void HideBanner() override {}
  void DestroyBanner() override {}
  void SubscribeToHandleInterstitialAd(Callback onInterstitialAdReadyEvent,
                                       ErrorCallback onInterstitialAdLoadFailedEvent,
                                       ErrorCallback onInterstitialAdFailedToDisplayEvent,
                                       Callback onInterstitialAdClosedEvent) override;
  void SubscribeToHandleRewardedAd(AvailabilityCallback onRewardedVideoAvailabilityChangedEvent,
                                   ErrorCallback onRewardedVideoAdShowFailedEvent,
                                   Callback onRewardedVideoAdClosedEvent,
                                   Callback onRewardedVideoAdRewardedEvent) override;
  void SubscribeToHandleBannerAd(ErrorCallback) override {}
  bool IsInterstitialAvailable() override { return true; }
  void ShowInterstitial() override;
  bool IsRewardedVideoAvailable() override;
  void ShowRewardedVideo(const std::string& placementName) override;

 private:
  const engine::Object* owner_;
};

}  // namespace game::Templates::Ads

// AdsFreeImpl: the facade's back-end for a run with the game's adverts switched off (`--ads off`): a
// rewarded request pays at once without a video, as the advert helper does then; no interstitial or
// banner is ever shown (an interstitial request ends at once, as a refusal would).
#pragma once

#include <utility>

#include "game/ads/i_ads_impl.h"

namespace game::Templates::Ads {

class AdsFreeImpl final : public IAdsImpl {
 public:
  void Initialize() override {}
  void LoadInterstitial() override {}
  void LoadBanner() override {}
  void ShowBanner() override {}
  void HideBanner() override {}
  void DestroyBanner() override {}
  void SubscribeToHandleInterstitialAd(Callback, ErrorCallback, ErrorCallback, Callback closed) override {
    interClosed_ = std::move(closed);
  }
  void SubscribeToHandleRewardedAd(AvailabilityCallback, ErrorCallback, Callback,
                                   Callback rewarded) override {
    rewarded_ = std::move(rewarded);
  }
  void SubscribeToHandleBannerAd(ErrorCallback) override {}
  bool IsInterstitialAvailable() override { return true; }
  void ShowInterstitial() override {
    if (interClosed_) interClosed_();
  }
  bool IsRewardedVideoAvailable() override { return true; }
  void ShowRewardedVideo(const std::string& /*placementName*/) override {
    if (rewarded_) rewarded_();
  }

 private:
  Callback interClosed_;
  Callback rewarded_;
};

}  // namespace game::Templates::Ads

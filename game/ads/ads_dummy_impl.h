// AdsDummyImpl: the back-end the facade starts with. Nothing is loaded or shown, no callback ever comes,
// and both formats always answer available.
#pragma once

#include "game/ads/i_ads_impl.h"

namespace game::Templates::Ads {

class AdsDummyImpl final : public IAdsImpl {
 public:
  void Initialize() override {}
  void LoadInterstitial() override {}
  void LoadBanner() override {}
  void ShowBanner() override {}
  void HideBanner() override {}
  void DestroyBanner() override {}
  void SubscribeToHandleInterstitialAd(Callback, ErrorCallback, ErrorCallback, Callback) override {}
  void SubscribeToHandleRewardedAd(AvailabilityCallback, ErrorCallback, Callback, Callback) override {}
  void SubscribeToHandleBannerAd(ErrorCallback) override {}
  bool IsInterstitialAvailable() override { return true; }
  void ShowInterstitial() override {}
  bool IsRewardedVideoAvailable() override { return true; }
  void ShowRewardedVideo(const std::string&) override {}
};

}  // namespace game::Templates::Ads

// AdsManager (Templates::Ads): the game's own entry point for adverts, one per level scene. The shop,
// the gift panel and the rewarded-video waiting indicator ask it for rewarded videos; it turns each
// request's outcome into exactly one run of one callback list and then empties all three lists, so a
// caller adds its handlers anew before every request:
//
//   auto& ads = Templates::Ads::AdsManager::Instance();
//   ads.onRewardedAdRewarded.Add([this] { Unlock(); });
//   ads.onRewardedAdFailedOrDiscarded.Add([this] { ShowBuyButton(); });
//   ads.ShowRewardedAd("UnlockItem" + itemName);
//
// Game rules kept here: interstitials only from the displayed level minLevelToShowInter on, a freeze of
// interFreezeTime real seconds after every interstitial close or rewarded payout, the persisted switch
// "IsAdsEnabled" (its presence turns interstitials and banners off) and a load back-off of 2, 4, 8 ...
// 64 wall-clock seconds. The advert work is the back-end's (IAdsImpl): AdsDummyImpl until SetImpl.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/coroutine/coroutine.h"
#include "game/ads/ad_callback_list.h"
#include "game/ads/i_ads_impl.h"
#include "game/framework/singleton.h"

namespace game::Templates::Ads {

class AdsManager : public Singleton<AdsManager> {
 public:
  static constexpr std::string_view PrefsIsAdsEnabled = "IsAdsEnabled";
  static constexpr std::string_view kAdsDisabledValue = "ads is disabled";

  AdsManager();
  ~AdsManager() override;

  /// Scene settings. [Limit: interFreezeTime >= 0]
  float interFreezeTime = 30;
  int minLevelToShowInter = 1;

  AdCallbackList onInterAdShowedOrFailed;
  AdCallbackList onRewardedAdFailedOrDiscarded;
  AdCallbackList onRewardedAdRewarded;

  bool isInterFreezed = false;
  int interRetryAttempt = 0;
  int bannerRetryAttempt = 0;

  /// The back-end; set it before the facade wakes (when the scene is built).
  void SetImpl(std::unique_ptr<IAdsImpl> impl);
  IAdsImpl& impl() { return *_impl; }

  bool AdsEnabled() const;
  void DisableInterAndBannerAds();
  void InitializeAds();
  void LoadBanner() { _impl->LoadBanner(); }
  void LoadInterstitial() { _impl->LoadInterstitial(); }
  void ShowInterstitialAd();
  void ShowRewardedAd(const std::string& placementName);
  bool IsRewardedReady() { return _impl->IsRewardedVideoAvailable(); }
  void ClearAdEvents();
  void CallInterShownOrFailedAndClearEvents();
  void FreezeInterShow();
  void DebugAdError(const std::string& message) const;
  void DebugAdSuccess(const std::string& message) const;

  // The handlers the back-end calls.
  void OnInterstitialAdReady() { interRetryAttempt = 0; }
  void OnInterstitialAdLoadFailedEvent(const std::string& error);
  void OnInterstitialAdFailedToDisplayEvent(const std::string& error);
  void OnInterstitialAdClosedEvent();
  void OnRewardedVideoAvailabilityChangedEvent(bool available);
  void OnRewardedVideoAdShowFailedEvent(const std::string& error);
  void OnRewardedVideoAdClosedEvent();
  void OnRewardedVideoAdRewardedEvent();
  void OnBannerAdLoadFailed(const std::string& error);

  /// Seconds the next load waits after `attempts` failures in a row: 2^min(6, attempts).
  static float RetryDelay(int attempts);

 protected:
  void Awake() override;

 private:
  /// Empties the three lists, then runs what `list` held.
  void RunAndClear(AdCallbackList& list);
  engine::Coroutine FreezeWindow();

  std::unique_ptr<IAdsImpl> _impl;
  engine::CoroutineId freezeInterShow = 0;
};

}  // namespace game::Templates::Ads

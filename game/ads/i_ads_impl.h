// IAdsImpl: the back-end behind the game's ads facade (Templates::Ads::AdsManager). After
// ShowRewardedVideo it raises the rewarded, show-failed or closed callback (a close without a reward
// before it counts as a discard); after ShowInterstitial the closed or failed-to-display callback. Every
// callback comes on the main thread.
#pragma once

#include <functional>
#include <string>

namespace game::Templates::Ads {

class IAdsImpl {
 public:
  using Callback = std::function<void()>;
  using ErrorCallback = std::function<void(const std::string& error)>;
  using AvailabilityCallback = std::function<void(bool available)>;

  virtual ~IAdsImpl() = default;

  virtual void Initialize() = 0;
  virtual void LoadInterstitial() = 0;
  virtual void LoadBanner() = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void DestroyBanner() = 0;
  virtual void SubscribeToHandleInterstitialAd(Callback onInterstitialAdReadyEvent,
                                               ErrorCallback onInterstitialAdLoadFailedEvent,
                                               ErrorCallback onInterstitialAdFailedToDisplayEvent,
                                               Callback onInterstitialAdClosedEvent) = 0;
  virtual void SubscribeToHandleRewardedAd(AvailabilityCallback onRewardedVideoAvailabilityChangedEvent,
                                           ErrorCallback onRewardedVideoAdShowFailedEvent,
                                           Callback onRewardedVideoAdClosedEvent,
                                           Callback onRewardedVideoAdRewardedEvent) = 0;
  virtual void SubscribeToHandleBannerAd(ErrorCallback onBannerLoadFailedEvent) = 0;
  virtual bool IsInterstitialAvailable() = 0;
  virtual void ShowInterstitial() = 0;
  virtual bool IsRewardedVideoAvailable() = 0;
  virtual void ShowRewardedVideo(const std::string& placementName) = 0;
};

/// Placement kinds, declared for callers; the game passes plain placement texts.
enum class RewardedVideoPlacement { CoinMultiplicator = 0, Shop_Coins = 1 };

}  // namespace game::Templates::Ads

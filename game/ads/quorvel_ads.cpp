/*
 * Adapts the publisher SDK to the back-end interface: handlers are stored on subscription and run
 * when the SDK answers a show request. The load, availability, display-failure and rewarded-close
 * callbacks are not kept, so a rewarded request ends as either success or failure.
 */
#include "game/ads/quorvel_ads.h"

#include "game/publisher_sdk/ads_manager.h"
#include "game/publisher_sdk/qv_manager.h"

namespace game::Templates::Ads {
namespace {

// Looked up for each request; null when either the SDK root or its adverts manager is absent, so
// callers must check.
Quorvel::Tessel::AdsManager* PublisherAds() {
  Quorvel::Tessel::QVManager* root = Quorvel::Tessel::QVManager::Find();
  return root ? root->adsManager.get() : nullptr;
}

}  // namespace

void QuorvelAds::SubscribeToHandleInterstitialAd(Callback, ErrorCallback, ErrorCallback,
                                                 Callback onInterstitialAdClosedEvent) {
  OnInterClosedEvent.Add(std::move(onInterstitialAdClosedEvent));
}

void QuorvelAds::SubscribeToHandleRewardedAd(AvailabilityCallback,
                                             ErrorCallback onRewardedVideoAdShowFailedEvent, Callback,
                                             Callback onRewardedVideoAdRewardedEvent) {
  OnRewardedSuccessEvent.Add(std::move(onRewardedVideoAdRewardedEvent));
  // Tested before wrapping, because the lambda is never empty itself and calling an empty function
  // inside it would throw std::bad_function_call.
  if (onRewardedVideoAdShowFailedEvent) {
    OnRewardedFailedEvent.Add(
        [failed = std::move(onRewardedVideoAdShowFailedEvent)] { failed("REWARDED SHOW FAIL"); });
  }
}

void QuorvelAds::ShowInterstitial() {
  Quorvel::Tessel::AdsManager* ads = PublisherAds();
  // Without the publisher SDK there is nothing to show: the request ends at once, as a refusal would.
  if (!ads) {
    OnInterClosedEvent.Run();
    return;
  }
  ads->ShowInterstitial([this] { OnInterClosedEvent.Run(); }, -1, false, owner_);
}

bool QuorvelAds::IsRewardedVideoAvailable() {
  Quorvel::Tessel::AdsManager* ads = PublisherAds();
  // Without the SDK this is false, which sends AdsManager::ShowRewardedAd down its not-ready path.
  return ads && ads->IsRewardBasedVideo();
}

void QuorvelAds::ShowRewardedVideo(const std::string& /*placementName*/) {
  // One answer serves both the SDK's reply and its absence, so a request without the SDK fails
  // before this call returns.
  auto answer = [this](bool rewarded) {
    if (rewarded) {
      if (!OnRewardedSuccessEvent.empty()) OnRewardedSuccessEvent.Run();
    } else if (!OnRewardedFailedEvent.empty()) {
      OnRewardedFailedEvent.Run();
    }
  };
  Quorvel::Tessel::AdsManager* ads = PublisherAds();
  if (!ads) {
    answer(false);
    return;
  }
  ads->ShowRewarded(answer, owner_);
}

}  // namespace game::Templates::Ads

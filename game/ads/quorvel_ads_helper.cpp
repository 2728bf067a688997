/*
 * Routes the game's advert requests to the publisher's ads manager, which is looked up anew for
 * each call. Every interstitial path ends in RequestInterstitial, where the run's switch is
 * checked; the guarded paths pass MayAsk first. Rewarded videos consult neither that switch nor
 * the death flag.
 */
#include "game/ads/quorvel_ads_helper.h"

#include <utility>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/ads/ads_switch.h"
#include "game/ads/interstitial_timer.h"
#include "game/framework/player_prefs_property.h"
#include "game/publisher_sdk/ads_manager.h"
#include "game/publisher_sdk/qv_manager.h"

namespace game {

// Null when the publisher's root is absent or holds no ads manager, so each caller tests the
// result.
Quorvel::Tessel::AdsManager* QuorvelAdsHelper::Publisher() const {
  Quorvel::Tessel::QVManager* root = Quorvel::Tessel::QVManager::Find();
  return root ? root->adsManager.get() : nullptr;
}

void QuorvelAdsHelper::OnEnable() {
  RequestInterstitial();
}

void QuorvelAdsHelper::RequestInterstitial() {
  // With the run's switch off the game asks for no interstitial at all, not even the unguarded ones.
  if (!world().System<AdsSwitch>().on) return;
  if (Quorvel::Tessel::AdsManager* ads = Publisher()) ads->ShowInterstitial(nullptr, -1, false, this);
}

bool QuorvelAdsHelper::MayAsk() const {
  if (dontShowAds) return false;
  // A missing key reads as 0 and refuses, just like a stored 0.
  if (PlayerPrefsProperty<int>(kPlayerDiedKey, 0).Value() == 0) {
    engine::Log::Info("CANT SHOW AD NOT DIED");
    return false;
  }
  return true;
}

void QuorvelAdsHelper::ShowDelayedInterstitial() {
  if (!MayAsk() || !InterstitialAvailable()) return;
  // MayAsk runs again when the countdown ends, because the callback goes through the guarded
  // request; availability is not asked a second time.
  InterstitialTimer::Instance().ShowTimer([this] { ShowInterstitial(); });
}

void QuorvelAdsHelper::ShowInterstitial(bool forced) {
  if (forced) RequestInterstitial();
  ShowInterstitial();
}

void QuorvelAdsHelper::ShowInterstitial() {
  if (MayAsk()) RequestInterstitial();
}

bool QuorvelAdsHelper::RewardedAvailable() const {
  Quorvel::Tessel::AdsManager* ads = Publisher();
  return ads && ads->IsRewardBasedVideo();
}

bool QuorvelAdsHelper::InterstitialAvailable() const {
  Quorvel::Tessel::AdsManager* ads = Publisher();
  return ads && ads->IsInterstitial(false);
}

void QuorvelAdsHelper::TryShowRewarded(std::function<void()> action) {
  if (dontShowAds) {
    // Calling an empty std::function throws, hence the test here and in the callback below.
    if (action) action();
    return;
  }
  Quorvel::Tessel::AdsManager* ads = Publisher();
  if (!ads) return;
  ads->ShowRewarded(
      [action = std::move(action)](bool rewarded) {
        if (rewarded && action) action();
      },
      this);
}

}  // namespace game

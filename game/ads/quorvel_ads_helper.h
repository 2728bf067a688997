// QuorvelAdsHelper: how the game shows adverts through the publisher SDK, one per level scene. The game
// side of the interstitial rule lives here: nothing is asked while dontShowAds is set, and the guarded
// requests wait until the player has died once ("PlayerDied"); the publisher's ads manager then decides
// whether one is really shown (first request of a run refused, minimum interval, a ready advert).
//
//   QuorvelAdsHelper::Instance().TryShowRewarded([this] { BuyUpgrade(); });   // runs only on a payout
//   QuorvelAdsHelper::Instance().ShowDelayedInterstitial();                    // countdown, then advert
//
// Without the publisher SDK (a scene tested alone) no advert exists: interstitials are not asked for and
// rewarded videos do not pay. Answers are tied to this helper, so a scene load drops them.
#pragma once

#include <functional>

#include "game/framework/singleton.h"

namespace game::Quorvel::Tessel {
class AdsManager;
}

namespace game {

class QuorvelAdsHelper : public Singleton<QuorvelAdsHelper> {
 public:
  static constexpr const char* kPlayerDiedKey = "PlayerDied";

  /// Scene setting: no guarded interstitial, and rewarded requests pay at once without a video.
  bool dontShowAds = false;

  /// Countdown (InterstitialTimer) and then ShowInterstitial(), when the publisher has one to show.
  void ShowDelayedInterstitial();
  /// With `forced`, first an unguarded request; then ShowInterstitial().
  void ShowInterstitial(bool forced);
  /// The guarded request.
  void ShowInterstitial();
  bool RewardedAvailable() const;
  bool InterstitialAvailable() const;
  /// Runs `action` once the video was played to its end (at once with dontShowAds); nothing otherwise.
  void TryShowRewarded(std::function<void()> action);

 protected:
  void OnEnable() override;

 private:
  bool MayAsk() const;
  void RequestInterstitial();
  Quorvel::Tessel::AdsManager* Publisher() const;
};

}  // namespace game

#include "game/ads/ad_invoker.h"

#include "game/ads/quorvel_ads_helper.h"
#include "game/framework/observer.h"

namespace game {

void AdInvoker::Start() {
  Observer::Instance().OnStartGame.Add(*this, [this] {
    // One cycle per scene: a second start event must not double the requests.
    if (started_) return;
    started_ = true;
    StartCoroutine(Repeat());
  });
}

engine::Coroutine AdInvoker::Repeat() {
  while (true) {
    co_await engine::WaitForSeconds{kPeriod};
    TryShowAd();
  }
}

void AdInvoker::TryShowAd() {
  if (Observer::Instance().IsGameLaunched) QuorvelAdsHelper::Instance().ShowDelayedInterstitial();
}

}  // namespace game

/*
 * Carries advert requests to the back-end and its events back to the waiting handlers. A show
 * request is either passed to _impl, whose later event settles it, or refused, in which case the
 * handlers run before the call returns. Both ways end in RunAndClear, which also drops the
 * handlers of the outcomes that did not happen. Interstitial closes and rewarded payouts start the
 * freeze that ShowInterstitialAd checks, and failed loads come back through DelayHandler after a
 * growing wait.
 */
#include "game/ads/ads_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/prefs/prefs_store.h"
#include "game/ads/ads_dummy_impl.h"
#include "game/ads/number_text.h"
#include "game/framework/delay_handler.h"
#include "game/framework/level_manager.h"

namespace game::Templates::Ads {
namespace {

// The start-up entries of the three lists: made once, shared by every facade.
const AdCallbackList::Callback& LogName(int which) {
  static const AdCallbackList::Callback kEntries[] = {
      [] { engine::Log::Info("onInterAdShowedOrFailed"); },
      [] { engine::Log::Info("onRewardedAdFailedOrDiscarded"); },
      [] { engine::Log::Info("onRewardedAdRewarded"); },
  };
  // The index is not checked: it must be 0, 1 or 2, in the order of the entries above.
  return kEntries[which];
}

}  // namespace

// The log entries are ordinary list entries, so the first RunAndClear removes them along with the
// callers' handlers.
AdsManager::AdsManager() : _impl(std::make_unique<AdsDummyImpl>()) {
  onInterAdShowedOrFailed.Add(LogName(0));
  onRewardedAdFailedOrDiscarded.Add(LogName(1));
  onRewardedAdRewarded.Add(LogName(2));
}

AdsManager::~AdsManager() = default;

// Null is ignored, which keeps _impl non-null for the calls that use it unchecked. Subscriptions
// are made in Awake alone, so a back-end set after that would have no handlers from this class.
void AdsManager::SetImpl(std::unique_ptr<IAdsImpl> impl) {
  if (impl) _impl = std::move(impl);
}

// Subscribes before InitializeAds so that events raised during start-up already have a receiver.
// Rewarded videos are subscribed even when the stored switch is set, because it covers only
// interstitials and banners.
void AdsManager::Awake() {
  _impl->SubscribeToHandleRewardedAd(
      [this](bool available) { OnRewardedVideoAvailabilityChangedEvent(available); },
      [this](const std::string& error) { OnRewardedVideoAdShowFailedEvent(error); },
      [this] { OnRewardedVideoAdClosedEvent(); }, [this] { OnRewardedVideoAdRewardedEvent(); });
  if (AdsEnabled()) {
    _impl->SubscribeToHandleBannerAd([this](const std::string& error) { OnBannerAdLoadFailed(error); });
    _impl->SubscribeToHandleInterstitialAd(
        [this] { OnInterstitialAdReady(); },
        [this](const std::string& error) { OnInterstitialAdLoadFailedEvent(error); },
        [this](const std::string& error) { OnInterstitialAdFailedToDisplayEvent(error); },
        [this] { OnInterstitialAdClosedEvent(); });
  }
  InitializeAds();
}

bool AdsManager::AdsEnabled() const {
  return !world().prefs().HasKey(PrefsIsAdsEnabled);
}

// The banner goes at once; an interstitial that is already loaded is held back by the AdsEnabled
// check in ShowInterstitialAd.
void AdsManager::DisableInterAndBannerAds() {
  world().prefs().SetString(PrefsIsAdsEnabled, kAdsDisabledValue);
  _impl->DestroyBanner();
}

void AdsManager::InitializeAds() {
  _impl->Initialize();
  if (!AdsEnabled()) return;
  _impl->LoadBanner();
  _impl->LoadInterstitial();
}

// Each refusal runs the waiting handlers at once, so a caller that continues from them is not left
// hanging. When the advert is shown they stay in the list until the back-end reports a close or a
// display failure. The level test is strict: with minLevelToShowInter at 3, level 2 is refused and
// level 3 passes.
void AdsManager::ShowInterstitialAd() {
  if (!_impl->IsInterstitialAvailable()) {
    DebugAdError("INTERSTITIAL AD NOT AVAILABLE");
    CallInterShownOrFailedAndClearEvents();
    LoadInterstitial();
    return;
  }
  if (LevelManager::Instance().CurrentDisplayLevelNumber() < minLevelToShowInter) {
    DebugAdSuccess("CAN NOT SHOW INTERSTITIAL AD");
    CallInterShownOrFailedAndClearEvents();
    LoadInterstitial();
    return;
  }
  const bool enabled = AdsEnabled();
  if (enabled && !isInterFreezed) {
    DebugAdSuccess("SHOW INTERSTITIAL AD");
    _impl->ShowInterstitial();
    return;
  }
  if (isInterFreezed)
    DebugAdSuccess("INTERSTITIAL AD FREEZED (freeze time == " + NumberText(interFreezeTime) + ")");
  if (!enabled) DebugAdSuccess("INTERSTITIAL AD DISABLED");
  CallInterShownOrFailedAndClearEvents();
}

void AdsManager::ShowRewardedAd(const std::string& placementName) {
  if (IsRewardedReady()) {
    DebugAdSuccess("SHOW REWARDED VIDEO AD");
    _impl->ShowRewardedVideo(placementName);
    return;
  }
  DebugAdError("REWARDED VIDEO AD NOT READY");
  // Runs inside the call, so handlers have to be added before ShowRewardedAd, not after it.
  RunAndClear(onRewardedAdFailedOrDiscarded);
}

void AdsManager::ClearAdEvents() {
  onInterAdShowedOrFailed.Clear();
  onRewardedAdFailedOrDiscarded.Clear();
  onRewardedAdRewarded.Clear();
}

void AdsManager::CallInterShownOrFailedAndClearEvents() {
  RunAndClear(onInterAdShowedOrFailed);
}

// For a payout, the reward handlers move to `taken`, the discard handlers are dropped, and
// whatever a reward handler adds lands in the emptied lists for the next request.
void AdsManager::RunAndClear(AdCallbackList& list) {
  // Taken first: a callback may ask for the next advert, and its handlers must outlive this clear.
  AdCallbackList taken = list.Take();
  ClearAdEvents();
  taken.Run();
}

void AdsManager::FreezeInterShow() {
  isInterFreezed = true;
  // The older window must be stopped or it would lift the newer freeze early. With 30 s, a freeze
  // at 0 s and another at 20 s ends at 50 s, not at 30 s.
  if (freezeInterShow != 0) StopCoroutine(freezeInterShow);
  freezeInterShow = StartCoroutine(FreezeWindow());
}

engine::Coroutine AdsManager::FreezeWindow() {
  co_await engine::WaitForSecondsRealtime{interFreezeTime};
  isInterFreezed = false;
  freezeInterShow = 0;
}

void AdsManager::DebugAdError(const std::string& message) const {
  engine::Log::Info(message);
}

void AdsManager::DebugAdSuccess(const std::string& message) const {
  engine::Log::Info(message);
}

float AdsManager::RetryDelay(int attempts) {
  return std::pow(2.0f, static_cast<float>(std::min(6, attempts)));
}

// The counter goes up before the delay is worked out, so the first failure waits 2 s, the second 4
// s, and the sixth and later ones 64 s. A ready or closed interstitial sets it back to zero.
void AdsManager::OnInterstitialAdLoadFailedEvent(const std::string& error) {
  DebugAdError("Interstitial LOAD failed.Description = " + error + " ");
  ++interRetryAttempt;
  DelayHandler::Instance().DelayedCallAsync(
      RetryDelay(interRetryAttempt), [this] { LoadInterstitial(); }, *this);
}

void AdsManager::OnInterstitialAdFailedToDisplayEvent(const std::string& error) {
  DebugAdError("Interstitial SHOW failed.Description = " + error + " ");
  RunAndClear(onInterAdShowedOrFailed);
  LoadInterstitial();
}

void AdsManager::OnInterstitialAdClosedEvent() {
  interRetryAttempt = 0;
  DebugAdSuccess("Interstitial ad showed.");
  RunAndClear(onInterAdShowedOrFailed);
  // Loading is asked for straight away, as the freeze holds back only showing.
  LoadInterstitial();
  FreezeInterShow();
}

void AdsManager::OnRewardedVideoAvailabilityChangedEvent(bool available) {
  DebugAdSuccess(available ? "Rewarded ad available." : "Rewarded ad not available");
}

void AdsManager::OnRewardedVideoAdShowFailedEvent(const std::string& error) {
  DebugAdError("Rewarded video SHOW failed.Description = " + error + " ");
  RunAndClear(onRewardedAdFailedOrDiscarded);
}

// After a payout RunAndClear has already emptied the discard list, so the close that follows does
// not also report the old request as discarded. The reward has to arrive before the close for this
// to work.
void AdsManager::OnRewardedVideoAdClosedEvent() {
  RunAndClear(onRewardedAdFailedOrDiscarded);
}

void AdsManager::OnRewardedVideoAdRewardedEvent() {
  DebugAdSuccess("Rewarded ad rewarded.");
  RunAndClear(onRewardedAdRewarded);
  FreezeInterShow();
}

void AdsManager::OnBannerAdLoadFailed(const std::string& error) {
  DebugAdError("Banner LOAD failed.Description = " + error + " ");
  // Counted apart from interstitial failures, so neither format lengthens the other's wait.
  ++bannerRetryAttempt;
  DelayHandler::Instance().DelayedCallAsync(
      RetryDelay(bannerRetryAttempt), [this] { LoadBanner(); }, *this);
}

}  // namespace game::Templates::Ads

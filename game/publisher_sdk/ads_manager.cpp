/*
 * Runs the banner, interstitial and rewarded adverts through the mediation service and answers
 * whoever asked for a full-screen one. Awake subscribes and starts the mediation; its initialised
 * event sets up the formats, and from then on mediation events drive loading, retries, pausing,
 * analytics and revenue. Interstitial and rewarded requests exclude each other: a request is
 * parked in aInterstitial or aRewarded until its advert is hidden or fails to display, and others
 * made meanwhile are answered at once. Revenue too small to report is summed per key and handed to
 * the data manager to store.
 */
#include "game/publisher_sdk/ads_manager.h"

#include <cmath>
#include <exception>
#include <utility>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/services/ad_mediation.h"
#include "engine/services/application.h"
#include "engine/services/event_analytics.h"
#include "engine/ui/image.h"
#include "game/publisher_sdk/analytics_manager.h"
#include "game/publisher_sdk/mmp_manager.h"
#include "game/publisher_sdk/qv_config.h"
#include "game/publisher_sdk/qv_data_manager.h"
#include "game/publisher_sdk/qv_manager.h"

namespace game::Quorvel::Tessel {
namespace {

constexpr std::string_view kNotInit = "[Ads] not init";

void SetShown(const engine::Ref<engine::Image>& image, bool shown) {
  if (image) image->gameObject().SetActive(shown);
}

// A null owner gives a handle with no token. Pending.hasOwner records separately whether an owner
// was named, so a request without one is not mistaken for one whose owner is gone.
engine::TokenHandle Owner(const engine::Object* owner) {
  return engine::TokenHandle(owner ? owner->lifeToken() : nullptr);
}

// Empties the slot before its action runs. A callback that asks for the next advert then finds the
// slot free, and the same request cannot be answered twice. The explicit reset is needed because
// moving from a struct leaves its plain flags, such as set, unchanged.
template <class Pending>
Pending Take(Pending& pending) {
  Pending taken = std::move(pending);
  pending = Pending{};
  return taken;
}

}  // namespace

// Set-up -----------------------------------------------------------------------------------------------

void AdsManager::Awake() {
  QVManager::Instance().adsManager = this;
  SetShown(iBanner, false);
  SetShown(iInterstitial, false);
  const QVConfig& config = Config();
  if (config.AndroidInterstitial.empty() && config.AndroidRewarded.empty() && config.AndroidBanner.empty()) {
    QVConfig::LogWarning(kNotInit);
    return;
  }
  engine::AdMediation& mediation = Mediation();
  // Subscribed before Initialise, so the event is caught even if the service raises it during that
  // call.
  mediation.onInitialised.Add(*this, [this](const engine::SdkConfiguration& sdk) { Initialised(sdk); });
  mediation.SetUserId(world().System<engine::Application>().deviceId());
  const bool verbose = config.HasLog(kLogMediation);
  mediation.SetVerboseLogging(verbose);
  mediation.SetExtraParameter("disable_all_logs", verbose ? "false" : "true");
  mediation.Initialise();
}

void AdsManager::Initialised(const engine::SdkConfiguration& configuration) {
  _sdkConfiguration = configuration;
  QVManager& root = QVManager::Instance();
  if (root.mmpManager) root.mmpManager->Init();
  // The saved sums must be in place before SubscribeRevenue runs for a format: the first small
  // impression writes the whole map back, and from an empty map that would erase what earlier runs
  // had collected.
  _tooSmallRevenuesAM = root.dataManager->GetAmbrelRevenue();
  if (Config().UseBanners) SetUpBanner();
  SetUpInterstitial();
  SetUpRewarded();
}

void AdsManager::SetUpBanner() {
  const QVConfig& config = Config();
  ApplyBannerBackdrop();
  if (iBanner)
    iBanner->SetColor(config.TransparentBannerBackground ? engine::Color::Clear() : engine::Color::White());
  if (config.AndroidBanner.empty()) return;
  _isEnableBanner = true;
  engine::AdMediation& mediation = Mediation();
  mediation.CreateBanner(config.AndroidBanner, engine::BannerPosition::BottomCentre);
  mediation.SetBannerPlacement(config.AndroidBanner, kBannerPlacement);
  engine::AdEvents& events = mediation.events(engine::AdFormat::Banner);
  events.onClicked.Add(*this, [](const engine::AdInfo&) {
    if (auto analytics = QVManager::Instance().analyticsManager) analytics->BannerClick();
  });
  events.onLoaded.Add(*this, [](const engine::AdInfo&) {
    if (auto analytics = QVManager::Instance().analyticsManager) analytics->BannerShow();
  });
  SubscribeRevenue(engine::AdFormat::Banner);
  if (config.UseBanners) HideBanner(false);
}

void AdsManager::SetUpInterstitial() {
  if (Config().AndroidInterstitial.empty()) return;
  _isEnableInterstitial = true;
  // The wait starts full: the first unforced interstitial is possible one interval after set-up,
  // not at once.
  _delayInterstitial = InterstitialInterval();
  engine::AdEvents& events = Mediation().events(engine::AdFormat::Interstitial);
  events.onLoaded.Add(*this, [this](const engine::AdInfo&) { Loaded(engine::AdFormat::Interstitial); });
  events.onLoadFailed.Add(*this, [this](const std::string&, const engine::AdError& error) {
    LoadFailed(engine::AdFormat::Interstitial, error);
  });
  events.onDisplayFailed.Add(*this, [this](const engine::AdInfo&, const engine::AdError& error) {
    InterstitialDisplayFailed(error);
  });
  events.onDisplayed.Add(*this, [this](const engine::AdInfo&) {
    _interstitialVisible = true;
    TimeScaleOff();
    QVManager& root = QVManager::Instance();
    if (root.analyticsManager) root.analyticsManager->InterstitialShow();
    root.dataManager->IncrementInterstitialsNb();
  });
  events.onHidden.Add(*this, [this](const engine::AdInfo&) { InterstitialHidden(); });
  events.onClicked.Add(*this, [](const engine::AdInfo&) {
    if (auto analytics = QVManager::Instance().analyticsManager) analytics->InterstitialClick();
  });
  SubscribeRevenue(engine::AdFormat::Interstitial);
  // The first load comes last, once the handlers are attached, so its outcome cannot slip past
  // them. Later loads come from InterstitialHidden, InterstitialDisplayFailed and RetryLoad.
  LoadInterstitial();
}

void AdsManager::SetUpRewarded() {
  if (Config().AndroidRewarded.empty()) return;
  _isEnableRewarded = true;
  engine::AdEvents& events = Mediation().events(engine::AdFormat::Rewarded);
  events.onLoaded.Add(*this, [this](const engine::AdInfo&) { Loaded(engine::AdFormat::Rewarded); });
  // Only noted here; the requester is answered when the video is hidden, so the game resumes
  // before its callback runs.
  events.onRewardReceived.Add(*this, [this](const engine::AdInfo&) { _finishRewarded = true; });
  events.onHidden.Add(*this, [this](const engine::AdInfo&) { RewardedHidden(); });
  events.onLoadFailed.Add(*this, [this](const std::string&, const engine::AdError& error) {
    LoadFailed(engine::AdFormat::Rewarded, error);
  });
  events.onDisplayFailed.Add(
      *this, [this](const engine::AdInfo&, const engine::AdError& error) { RewardedDisplayFailed(error); });
  events.onDisplayed.Add(*this, [this](const engine::AdInfo&) {
    _rewardedVisible = true;
    TimeScaleOff();
    QVManager& root = QVManager::Instance();
    if (root.analyticsManager) root.analyticsManager->RewardedShow();
    root.dataManager->IncrementRewardedsNb();
  });
  events.onClicked.Add(*this, [](const engine::AdInfo&) {
    if (auto analytics = QVManager::Instance().analyticsManager) analytics->RewardedClick();
  });
  SubscribeRevenue(engine::AdFormat::Rewarded);
  LoadRewarded();
}

void AdsManager::SubscribeRevenue(engine::AdFormat format) {
  Mediation().events(format).onRevenuePaid.Add(*this,
                                               [this](const engine::AdInfo& ad) { PaidImpression(ad); });
}

// Loading ----------------------------------------------------------------------------------------------

void AdsManager::LoadInterstitial() {
  Mediation().LoadInterstitial(Config().AndroidInterstitial);
}

void AdsManager::LoadRewarded() {
  Mediation().LoadRewarded(Config().AndroidRewarded);
}

void AdsManager::Loaded(engine::AdFormat format) {
  FailureRun& run = _loadFailures[static_cast<size_t>(format)];
  if (run.count > 1) {
    Progress(std::string(engine::AdFormatName(format)) + " loaded after " + std::to_string(run.count) +
             " failed loads");
  }
  run = FailureRun{};
}

void AdsManager::LoadFailed(engine::AdFormat format, const engine::AdError& error) {
  // Without fill a load fails every 2 s for as long as the player plays: one line per kind of failure,
  // the repeats are counted and told when the run ends.
  FailureRun& run = _loadFailures[static_cast<size_t>(format)];
  // Failures "no fill", "no fill", "timeout" log the first at once, count the second silently,
  // then at the third report "load failed 2 times: no fill" and start a new run with a line for
  // "timeout".
  if (run.count > 0 && run.error != error.message) {
    engine::Log::Info(std::string(kLogPrefix) + engine::AdFormatName(format) + " load failed " +
                      std::to_string(run.count) + " times: " + run.error);
    run = FailureRun{};
  }
  if (run.count == 0) {
    engine::Log::Info(std::string(kLogPrefix) + engine::AdFormatName(format) +
                      " load failed: " + error.message + "; retrying every " +
                      std::to_string(static_cast<int>(kLoadRetrySeconds)) + " s");
    run.error = error.message;
  }
  ++run.count;
  StartCoroutine(RetryLoad(format));
}

engine::Coroutine AdsManager::RetryLoad(engine::AdFormat format) {
  co_await engine::WaitForSeconds{kLoadRetrySeconds};
  if (format == engine::AdFormat::Interstitial) {
    LoadInterstitial();
  } else {
    LoadRewarded();
  }
}

// Interstitials ----------------------------------------------------------------------------------------

float AdsManager::InterstitialInterval() const {
  // Zero is a real override and removes the wait; a negative value means no override.
  return delayInterstitialOverride >= 0 ? delayInterstitialOverride : Config().InterstitialInterval;
}

void AdsManager::ResetInterstitialDelay() {
  _delayInterstitial = InterstitialInterval();
}

bool AdsManager::IsInterstitial(bool ignoreDelay) const {
  return _canDisplayInterstitial && _isEnableInterstitial && (_delayInterstitial <= 0 || ignoreDelay) &&
         Mediation().IsInterstitialReady(Config().AndroidInterstitial);
}

// Returns whether the request was accepted, not whether an advert appeared. A refused request has
// its action run before the return, so callers can continue from the callback in both cases and
// must be ready for it to run inside this call.
bool AdsManager::ShowInterstitial(InterstitialAction action, float delay, bool force,
                                  const engine::Object* owner) {
  Pending<InterstitialAction> request{std::move(action), Owner(owner), owner != nullptr, true};
  // One full-screen request at a time: a second one would take over the first one's answer.
  if (FullScreenRequestOpen()) {
    RunInterstitialAction(request);
    return false;
  }
  if (!IsInterstitial(force)) {
    // _canDisplayInterstitial acts as a one-time block: the request it refuses turns it back on,
    // so the next one is judged by the other conditions.
    _canDisplayInterstitial = true;
    RunInterstitialAction(request);
    return false;
  }
  // A negative delay shows the advert at once without the iInterstitial image; zero shows the
  // image and the advert at once; a positive delay keeps the image up while ShowInterstitialAfter
  // waits.
  SetShown(iInterstitial, delay >= 0);
  // Parked before the show call, since a display failure or hidden event looks here for the
  // request to answer. During a delay it also keeps other full-screen requests out.
  aInterstitial = std::move(request);
  if (delay <= 0) {
    ShowInterstitialNow();
  } else {
    StartCoroutine(ShowInterstitialAfter(delay));
  }
  return true;
}

engine::Coroutine AdsManager::ShowInterstitialAfter(float delay) {
  co_await engine::WaitForSeconds{delay};
  ShowInterstitialNow();
}

bool AdsManager::FullScreenRequestOpen() const {
  return aInterstitial.set || aRewarded.set || IsInterstitialOrRewardedVisible();
}

void AdsManager::ShowInterstitialNow() {
  Mediation().ShowInterstitial(Config().AndroidInterstitial);
}

// The game is resumed before the callback runs, so the requester's code sees the normal time
// scale. The interval restarts after it, so an unforced request made inside the callback is still
// judged by the old countdown.
void AdsManager::InterstitialHidden() {
  _interstitialVisible = false;
  TimeScaleOn();
  LoadInterstitial();
  SetShown(iInterstitial, false);
  EndInterstitialRequest();
  _delayInterstitial = InterstitialInterval();
}

// Neither the time scale nor the interval is touched: pausing belongs to the displayed event, and
// a failed advert does not make the next unforced request wait a new interval.
void AdsManager::InterstitialDisplayFailed(const engine::AdError& error) {
  Error("Interstitial display failed: " + error.message);
  LoadInterstitial();
  SetShown(iInterstitial, false);
  // The requester still gets its answer, or whatever waits on it would wait for good.
  EndInterstitialRequest();
}

void AdsManager::EndInterstitialRequest() {
  if (aInterstitial.set) RunInterstitialAction(Take(aInterstitial));
}

// Exceptions stop here, because callers may still have work after the action, such as restarting
// the interval, and the call can come from a mediation event handler. If a named owner has died
// since the request, the action is skipped, as it may capture that owner.
void AdsManager::RunInterstitialAction(const Pending<InterstitialAction>& request) const {
  if (!request.action) return;
  if (request.hasOwner && !request.owner.alive()) {
    Progress("interstitial end callback dropped: its requester is gone");
    return;
  }
  try {
    request.action();
  } catch (const std::exception& error) {
    Error(std::string("Error during interstitial end callback: ") + error.what());
  } catch (...) {
    Error("Error during interstitial end callback: unknown exception");
  }
}

// Rewarded videos --------------------------------------------------------------------------------------

bool AdsManager::IsRewardedAdReady() const {
  return _isEnableRewarded && Mediation().IsRewardedReady(Config().AndroidRewarded);
}

bool AdsManager::ShowRewarded(RewardedAction action, const engine::Object* owner) {
  Pending<RewardedAction> request{std::move(action), Owner(owner), owner != nullptr, true};
  if (FullScreenRequestOpen()) {
    // A second tap while a video is on its way: answered at once, the first request keeps its answer.
    RunRewardedAction(request, false);
    return false;
  }
  if (!IsRewardedAdReady()) {
    RunRewardedAction(request, false);
    return false;
  }
  aRewarded = std::move(request);
  _finishRewarded = false;
  Mediation().ShowRewarded(Config().AndroidRewarded);
  return true;
}

void AdsManager::RewardedHidden() {
  _rewardedVisible = false;
  TimeScaleOn();
  LoadRewarded();
  // Copied and cleared before the callback, so the answer belongs to this video and a request
  // started inside the callback begins with the flag unset.
  const bool rewarded = _finishRewarded;
  _finishRewarded = false;
  EndRewardedRequest(rewarded);
  if (RewardedRestartsInterval()) _delayInterstitial = InterstitialInterval();
}

void AdsManager::RewardedDisplayFailed(const engine::AdError& error) {
  Error("Rewarded display failed: " + error.message);
  LoadRewarded();
  // Answered as not rewarded, so the screen that asked never waits for good.
  EndRewardedRequest(false);
}

void AdsManager::EndRewardedRequest(bool rewarded) {
  if (aRewarded.set) RunRewardedAction(Take(aRewarded), rewarded);
}

// Same guards as RunInterstitialAction. False covers a video closed without a reward as well as
// one that was refused, not ready or failed to display, so the callback cannot tell these apart.
void AdsManager::RunRewardedAction(const Pending<RewardedAction>& request, bool rewarded) const {
  if (!request.action) return;
  if (request.hasOwner && !request.owner.alive()) {
    Progress("rewarded end callback dropped: its requester is gone");
    return;
  }
  try {
    request.action(rewarded);
  } catch (const std::exception& error) {
    Error(std::string("Error during rewarded end callback: ") + error.what());
  } catch (...) {
    Error("Error during rewarded end callback: unknown exception");
  }
}

// The override wins over the configuration both ways: configured on, only False turns it off;
// configured off, only True turns it on. NoOverride leaves the configured value.
bool AdsManager::RewardedRestartsInterval() const {
  if (Config().rewardedResetDelay) return rewardedResetDelayOverride != BooleanOverride::False;
  return rewardedResetDelayOverride == BooleanOverride::True;
}

// Frame, pause, banner, consent ------------------------------------------------------------------------

void AdsManager::Update() {
  // Unscaled time keeps the countdown running while the game is paused with a time scale of 0. It
  // may end slightly below zero, hence the <= 0 test in IsInterstitial.
  if (_delayInterstitial > 0) _delayInterstitial -= world().time().unscaledDeltaTime();
}

void AdsManager::TimeScaleOff() {
  // A second call while paused is ignored; it would save 0 as the scale to return to, and
  // TimeScaleOn would leave the game frozen.
  if (!Config().PauseGameDuringAd || _timeScaleSaved) return;
  engine::Time& time = world().time();
  _onDisplayTimeScale = time.timeScale();
  _timeScaleSaved = true;
  time.SetTimeScale(0);
}

void AdsManager::TimeScaleOn() {
  // Only a pause of ours is undone: a hidden advert never sets a time scale it did not save.
  if (!Config().PauseGameDuringAd || !_timeScaleSaved) return;
  _timeScaleSaved = false;
  world().time().SetTimeScale(_onDisplayTimeScale);
}

void AdsManager::HideBanner(bool hide) {
  if (!_isEnableBanner) {
    QVConfig::LogWarning(kNotInit);
    return;
  }
  _bannerHide = hide;
  engine::AdMediation& mediation = Mediation();
  if (hide) {
    mediation.HideBanner(Config().AndroidBanner);
  } else {
    mediation.ShowBanner(Config().AndroidBanner);
  }
  SetShown(iBanner, !hide);
}

void AdsManager::SetBannerTransparencyOverride(BooleanOverride value) {
  _bannerTransparencyOverride = value;
  ApplyBannerBackdrop();
}

void AdsManager::ApplyBannerBackdrop() {
  const bool transparent =
      _bannerTransparencyOverride == BooleanOverride::True ||
      (_bannerTransparencyOverride == BooleanOverride::NoOverride && Config().TransparentBannerBackground);
  if (iBanner) iBanner->SetColor(transparent ? engine::Color::Clear() : engine::Color::White());
}

void AdsManager::DisplayGDPR() {
  if (_sdkConfiguration.consentGeography != engine::ConsentGeography::Gdpr) {
    world().System<engine::Application>().OpenURL(Config().DATA_PRIVACY_URL);
    return;
  }
  Mediation().ShowConsentFlowForExistingUser([](const engine::ConsentFlowResult&) {});
}

// Revenue ----------------------------------------------------------------------------------------------

AdData AdsManager::ToAdData(const engine::AdInfo& ad) const {
  AdData data;
  // Narrowed to float for analytics only; ReportRevenue sums the original double, so tiny amounts
  // keep their precision.
  data.revenue = static_cast<float>(ad.revenue);
  data.country_code = _sdkConfiguration.countryCode;
  data.network_name = ad.networkName;
  data.ad_unit_id = ad.adUnitId;
  data.network_placement = ad.networkPlacement;
  data.placement = ad.placement;
  data.creative_id = ad.creativeId;
  return data;
}

void AdsManager::PaidImpression(const engine::AdInfo& ad) {
  // NaN needs the isfinite test: it compares false with every number, so it would pass the < 0
  // check and later count as having reached the threshold.
  if (!std::isfinite(ad.revenue) || ad.revenue < 0) {
    // Not money: kept out of the session records and the pending sums, which it would spoil for good.
    Error("revenue of a " + std::string(engine::AdFormatName(ad.format)) +
          " impression is not an amount; dropped");
    return;
  }
  if (auto analytics = QVManager::Instance().analyticsManager) analytics->AddAdData(ad.format, ToAdData(ad));
  ReportRevenue(ad);
}

// Small amounts are pooled per format, network and country until they reach the threshold. Taking
// 0.01 as an example threshold: 0.004 is stored, another 0.004 makes 0.008 and is stored again,
// then 0.005 makes 0.013, so the entry is removed and one event carries 0.013. A sum equal to the
// threshold is reported. The ad unit in the event is that of the last impression.
void AdsManager::ReportRevenue(const engine::AdInfo& ad) {
  QVDataManager& data = *QVManager::Instance().dataManager;
  const std::string key = engine::AdFormatName(ad.format) + ad.networkName + _sdkConfiguration.countryCode;
  double value = ad.revenue;
  if (auto stored = _tooSmallRevenuesAM.find(key); stored != _tooSmallRevenuesAM.end()) {
    value += stored->second;
    if (value < kRevenueThreshold) {
      stored->second = value;
      data.SetAmbrelRevenue(_tooSmallRevenuesAM);
      return;
    }
    _tooSmallRevenuesAM.erase(stored);
  } else if (value < kRevenueThreshold) {
    _tooSmallRevenuesAM[key] = value;
    data.SetAmbrelRevenue(_tooSmallRevenuesAM);
    return;
  }
  world().System<engine::EventAnalytics>().LogEvent(
      "ad_impression", {{"ad_platform", std::string("AppLovin")},
                        {"ad_source", ad.networkName},
                        {"ad_unit_name", ad.adUnitId},
                        {"ad_format", std::string(engine::AdFormatName(ad.format))},
                        {"value", value},
                        {"currency", std::string("USD")}});
  // Written after the event is logged, so the stored sum is not dropped before its value was
  // handed over.
  data.SetAmbrelRevenue(_tooSmallRevenuesAM);
}

// Helpers ----------------------------------------------------------------------------------------------

const QVConfig& AdsManager::Config() const {
  return QVManager::Instance().Config();
}

engine::AdMediation& AdsManager::Mediation() const {
  return world().System<engine::AdMediation>();
}

void AdsManager::Progress(const std::string& line) const {
  if (Config().HasLog(kLogAds)) engine::Log::Info(std::string(kLogPrefix) + line);
}

void AdsManager::Error(const std::string& line) const {
  engine::Log::Error(std::string(kLogPrefix) + line);
}

}  // namespace game::Quorvel::Tessel

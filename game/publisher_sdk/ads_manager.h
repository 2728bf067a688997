// AdsManager (of the publisher SDK): drives the ad mediation for the whole run. It initialises it, keeps
// one interstitial and one rewarded video loaded, shows a bottom banner, pauses the game while a
// full-screen advert is up (PauseGameDuringAd), keeps the minimum real-time interval between
// interstitials, and reports impressions and revenues. Not the game's Templates::Ads::AdsManager.
// A component of the SDK root; reached as QVManager::Instance().adsManager.
//
//   auto& ads = *QVManager::Instance().adsManager;
//   ads.ShowInterstitial([] { GoOn(); }, -1, false, this);   // refused: GoOn() runs at once
//   ads.ShowRewarded([this](bool paid) { if (paid) Pay(); }, this);
//
// Interstitial rules: the first request of a run is refused (it only arms the manager); after that one is
// shown when an advert is ready and the interval has run out (in real time, also while paused). The
// interval restarts after every interstitial and, as configured, after every rewarded video.
//
// Every request gets exactly one answer: the interstitial action runs once when the advert is hidden,
// fails to display or is refused, and the rewarded action once with whether the video was played to its
// end. A request made while another full-screen request is on its way is refused at once and leaves the
// first one alone. A request may name an owner (the scene component that asked): once the owner is gone
// (a scene load) the answer is dropped instead of calling into it.
//
// Limitations: one platform's ad units (the desktop build plays as Android); loads retry every 2 s of
// game time without limit; a format whose ad unit is empty stays off and every check on it is false.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/life_token.h"
#include "engine/core/ref.h"
#include "engine/coroutine/coroutine.h"
#include "engine/services/ad_types.h"
#include "game/publisher_sdk/a_data_manager.h"
#include "game/publisher_sdk/ad_data.h"

namespace engine {
class AdMediation;
class Image;
class Object;
}  // namespace engine

namespace game::Quorvel::Tessel {

struct QVConfig;

enum class BooleanOverride { NoOverride = 0, True = 1, False = 2 };

class AdsManager : public engine::Component {
 public:
  static constexpr std::string_view kLogPrefix = "[Tessel - Ads] ";
  static constexpr std::string_view kBannerPlacement = "MY_BANNER_PLACEMENT";
  /// Revenues below this many US dollars wait in the pending map until their sum reaches it.
  static constexpr double kRevenueThreshold = 0.0001;
  /// Game seconds between a failed load and the next try.
  static constexpr float kLoadRetrySeconds = 2;

  using InterstitialAction = std::function<void()>;
  using RewardedAction = std::function<void(bool rewarded)>;

  // Set when the root is authored.
  /// Full-screen overlay shown while a delayed interstitial waits.
  engine::Ref<engine::Image> iInterstitial;
  /// Backdrop behind the banner.
  engine::Ref<engine::Image> iBanner;

  /// Interval to use instead of the configured one when 0 or more.
  float delayInterstitialOverride = -1;
  BooleanOverride rewardedResetDelayOverride = BooleanOverride::NoOverride;

  bool rewardedVisible() const { return _rewardedVisible; }
  bool interstitialVisible() const { return _interstitialVisible; }
  bool IsInterstitialOrRewardedVisible() const { return _rewardedVisible || _interstitialVisible; }

  /// Armed, enabled, the interval over (or ignored) and an advert ready.
  bool IsInterstitial(bool ignoreDelay) const;
  /// Shows an interstitial when the rules allow one (after `delay` game seconds when > 0; the waiting
  /// overlay shows when `delay` >= 0) and runs `action` once it is hidden; otherwise runs `action` at
  /// once. Returns whether it will show. `force` skips only the interval.
  bool ShowInterstitial(InterstitialAction action, float delay, bool force,
                        const engine::Object* owner = nullptr);
  bool IsRewardedAdReady() const;
  bool IsRewardBasedVideo() const { return IsRewardedAdReady(); }
  /// Shows a rewarded video and runs `action(true)` once it was played to its end, `action(false)` when
  /// it was closed early, failed to display or was not ready (then at once). Returns the readiness.
  bool ShowRewarded(RewardedAction action, const engine::Object* owner = nullptr);

  void ResetInterstitialDelay();
  /// Seconds left before the next interstitial may show.
  float delayInterstitial() const { return _delayInterstitial; }
  /// The interval in force: the override when >= 0, else the configured one.
  float InterstitialInterval() const;

  /// Hides or shows the banner; logs "[Ads] not init" when there is no banner.
  void HideBanner(bool hide);
  bool bannerHidden() const { return _bannerHide; }
  BooleanOverride bannerTransparencyOverride() const { return _bannerTransparencyOverride; }
  void SetBannerTransparencyOverride(BooleanOverride value);

  bool interstitialEnabled() const { return _isEnableInterstitial; }
  bool rewardedEnabled() const { return _isEnableRewarded; }
  bool bannerEnabled() const { return _isEnableBanner; }
  bool canDisplayInterstitial() const { return _canDisplayInterstitial; }

  /// Empty on this platform.
  std::string GetAppTrackingStatus() const { return {}; }
  /// Pause and resume under a full-screen advert, when PauseGameDuringAd is set.
  void TimeScaleOff();
  void TimeScaleOn();
  /// The mediation's consent flow inside the GDPR region, the privacy page elsewhere.
  void DisplayGDPR();

 protected:
  void Awake() override;
  void Update() override;

 private:
  // A request's answer, dropped once the component that asked has gone.
  template <class Action>
  struct Pending {
    Action action;
    engine::TokenHandle owner;
    bool hasOwner = false;
    bool set = false;
  };

  const QVConfig& Config() const;
  engine::AdMediation& Mediation() const;
  void Initialised(const engine::SdkConfiguration& configuration);
  void SetUpBanner();
  void SetUpInterstitial();
  void SetUpRewarded();
  void SubscribeRevenue(engine::AdFormat format);
  void LoadInterstitial();
  void LoadRewarded();
  void LoadFailed(engine::AdFormat format, const engine::AdError& error);
  void Loaded(engine::AdFormat format);
  engine::Coroutine RetryLoad(engine::AdFormat format);
  engine::Coroutine ShowInterstitialAfter(float delay);
  void ShowInterstitialNow();
  void InterstitialHidden();
  void InterstitialDisplayFailed(const engine::AdError& error);
  void RewardedHidden();
  void RewardedDisplayFailed(const engine::AdError& error);
  bool FullScreenRequestOpen() const;
  void EndInterstitialRequest();
  void RunInterstitialAction(const Pending<InterstitialAction>& request) const;
  void EndRewardedRequest(bool rewarded);
  void RunRewardedAction(const Pending<RewardedAction>& request, bool rewarded) const;
  bool RewardedRestartsInterval() const;
  void ApplyBannerBackdrop();
  void PaidImpression(const engine::AdInfo& ad);
  void ReportRevenue(const engine::AdInfo& ad);
  AdData ToAdData(const engine::AdInfo& ad) const;
  void Progress(const std::string& line) const;
  void Error(const std::string& line) const;

  bool _rewardedVisible = false;
  bool _interstitialVisible = false;
  Pending<RewardedAction> aRewarded;
  Pending<InterstitialAction> aInterstitial;
  bool _finishRewarded = false;
  float _delayInterstitial = 0;
  BooleanOverride _bannerTransparencyOverride = BooleanOverride::NoOverride;
  bool _isEnableRewarded = false;
  bool _isEnableInterstitial = false;
  bool _isEnableBanner = false;
  bool _bannerHide = true;
  bool _canDisplayInterstitial = false;
  engine::SdkConfiguration _sdkConfiguration;
  float _onDisplayTimeScale = 1;
  bool _timeScaleSaved = false;  // TimeScaleOff ran and TimeScaleOn has not yet restored
  RevenueMap _tooSmallRevenuesAM;
  // Consecutive load failures per format with the same error: the first is logged, the rest counted.
  struct FailureRun {
    std::string error;
    int count = 0;
  };
  FailureRun _loadFailures[2];
};

}  // namespace game::Quorvel::Tessel

// Ad mediation: interstitials, rewarded videos and banners by ad unit identifier, revenue callbacks, the
// SDK configuration, the consent flow and the debugger. The back-end is a simulator (load times, fill
// rate, injected failures, revenues drawn from a seeded generator); full-screen adverts stay on screen
// until the window, the headless player, a test or the automatic answer answers them.
//
// Usage:
//   auto& ads = world.System<AdMediation>();
//   ads.settings().rewarded.fillRate = 0.8;
//   ads.onInitialised.Add([&](const SdkConfiguration&) { ads.LoadRewarded(unit); });
//   ads.Initialise();
//   ads.events(AdFormat::Rewarded).onRewardReceived.Add([&](const AdInfo&) { Pay(); });
//   if (ads.IsRewardedReady(unit)) ads.ShowRewarded(unit, "Upgrade");
//   ads.WatchActiveAd();  // the answer: or CloseActiveAd(), ClickActiveAd()
//
// Event order of one full-screen show:
//   rewarded, watched to the end:  onDisplayed, onRevenuePaid, onRewardReceived, onHidden
//   rewarded, closed early:        onDisplayed, onRevenuePaid, onHidden (no reward)
//   interstitial (either answer):  onDisplayed, onRevenuePaid, onHidden
//   not ready, another advert on screen, or an injected display failure: onDisplayFailed alone.
// onDisplayed, onRevenuePaid and onDisplayFailed are raised inside Show*(); the reward and onHidden inside
// the answer. onClicked comes inside ClickActiveAd(), any number of times between displayed and hidden.
// The advert leaves the screen (activeFullScreenAd() is null, the unit is Idle) just before onHidden,
// so a hidden handler may load and show the next one.
//
// Banners: CreateBanner starts a load; a failed load retries after bannerRetrySeconds. A banner raises
// onLoaded / onLoadFailed, onRevenuePaid each time a loaded banner comes on screen (shown while loaded,
// or loaded while shown), and onClicked (ClickBanner). Banners raise no displayed or hidden events.
//
// Loads, initialisation, the consent flow and automatic answers complete on the world's real-clock timer
// queue, never inside the call that asked, so they run on while the time scale is 0. Every outcome is
// drawn when the request is made, from a generator seeded with the world's seed (its own stream, so
// adverts never shift the game's random sequence); the same seed and requests give the same adverts.
//
// Limitations: one full-screen advert on screen at a time; loaded adverts never expire; banners do not
// refresh; a load asked while a unit is loading, ready or showing is ignored (the SDK way).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/life_token.h"
#include "engine/core/world_system.h"
#include "engine/events/event.h"
#include "engine/random/random.h"
#include "engine/services/ad_events.h"
#include "engine/services/ad_simulation_settings.h"
#include "engine/services/ad_types.h"

namespace engine {

class World;

class AdMediation final : public WorldSystem {
 public:
  explicit AdMediation(World& world);
  ~AdMediation() override;
  AdMediation(const AdMediation&) = delete;
  AdMediation& operator=(const AdMediation&) = delete;

  /// Change before or during play; loads use the values in force when they are asked for.
  AdSimulationSettings& settings() { return settings_; }

  // Start-up -----------------------------------------------------------------------------------------

  /// Raised once, initialiseSeconds after Initialise(), with the configuration.
  Event<const SdkConfiguration&> onInitialised;
  /// A second call is ignored.
  void Initialise();
  bool initialised() const { return initialised_; }
  /// Unknown geography and an empty country code until initialised.
  const SdkConfiguration& configuration() const { return configuration_; }

  void SetUserId(std::string userId) { userId_ = std::move(userId); }
  const std::string& userId() const { return userId_; }
  /// Verbose logging writes one "ads: " line per request and event; otherwise only misuse is logged.
  void SetVerboseLogging(bool verbose) { verbose_ = verbose; }
  bool verboseLogging() const { return verbose_; }
  void SetExtraParameter(std::string_view key, std::string_view value);
  /// Empty when never set.
  std::string extraParameter(std::string_view key) const;

  // Full-screen formats ------------------------------------------------------------------------------

  AdEvents& events(AdFormat format) { return events_[Index(format)]; }

  /// Starts loading; the outcome (onLoaded or onLoadFailed) comes loadSeconds later. Before
  /// initialisation the load fails with NotInitialised on the next frame.
  void LoadInterstitial(std::string_view adUnitId) { Load(AdFormat::Interstitial, adUnitId); }
  void LoadRewarded(std::string_view adUnitId) { Load(AdFormat::Rewarded, adUnitId); }
  bool IsInterstitialReady(std::string_view adUnitId) const {
    return IsReady(AdFormat::Interstitial, adUnitId);
  }
  bool IsRewardedReady(std::string_view adUnitId) const { return IsReady(AdFormat::Rewarded, adUnitId); }
  /// Puts the loaded advert on screen, or raises onDisplayFailed (see the event order above).
  void ShowInterstitial(std::string_view adUnitId, std::string_view placement = {}) {
    Show(AdFormat::Interstitial, adUnitId, placement);
  }
  void ShowRewarded(std::string_view adUnitId, std::string_view placement = {}) {
    Show(AdFormat::Rewarded, adUnitId, placement);
  }
  /// Idle for an ad unit never asked for.
  AdUnitState state(AdFormat format, std::string_view adUnitId) const;

  /// The full-screen advert on screen, or null.
  const ActiveFullScreenAd* activeFullScreenAd() const { return active_ ? &*active_ : nullptr; }
  /// Answers of the advert on screen; each returns false (and logs a warning) when there is none.
  bool WatchActiveAd();
  bool CloseActiveAd();
  bool ClickActiveAd();

  /// An answer given from outside the world's frame: by a front end or a built-in player, between frames.
  struct OutsideAnswer {
    enum class Kind { Watch, Close, Click, BannerClick };
    Kind kind = Kind::Watch;
    /// The banner's ad unit (BannerClick only).
    std::string adUnitId;
    bool operator==(const OutsideAnswer&) const = default;
  };
  /// The outside answers taken since the last call, in order (what an input recording keeps: answers given
  /// inside a frame come again by themselves when the frame is played again).
  std::vector<OutsideAnswer> TakeOutsideAnswers() { return std::exchange(outsideAnswers_, {}); }
  /// Gives an answer again; false as the answer itself returns.
  bool Apply(const OutsideAnswer& answer);

  // Banners ------------------------------------------------------------------------------------------

  /// Makes the banner (hidden) and starts loading it. A second call for the same unit only moves it.
  void CreateBanner(std::string_view adUnitId, BannerPosition position);
  void SetBannerPlacement(std::string_view adUnitId, std::string_view placement);
  void ShowBanner(std::string_view adUnitId);
  void HideBanner(std::string_view adUnitId);
  /// A click on a loaded banner on screen; false otherwise.
  bool ClickBanner(std::string_view adUnitId);
  /// Null for a banner never created.
  const BannerView* banner(std::string_view adUnitId) const;

  // Consent and debugging ----------------------------------------------------------------------------

  /// Shows the consent flow for a user who already has the app; `onCompleted` runs once, after
  /// consentFlowSeconds, with an error when not initialised or not in the GDPR region.
  void ShowConsentFlowForExistingUser(std::function<void(const ConsentFlowResult&)> onCompleted);
  int consentFlowsShown() const { return consentFlowsShown_; }
  /// Logs the state of every ad unit ("ads: debugger ..." lines) and counts the openings.
  void ShowMediationDebugger();
  int debuggerOpenings() const { return debuggerOpenings_; }

 private:
  struct FullScreenUnit {
    AdUnitState state = AdUnitState::Idle;
    AdInfo ad;
  };
  // What a load request will end in, drawn when it is asked for.
  struct LoadOutcome {
    std::optional<AdError> error;
    AdInfo ad;
  };

  static size_t Index(AdFormat format) { return static_cast<size_t>(format); }
  void Load(AdFormat format, std::string_view adUnitId);
  bool IsReady(AdFormat format, std::string_view adUnitId) const;
  void Show(AdFormat format, std::string_view adUnitId, std::string_view placement);
  void CompleteLoad(AdFormat format, const std::string& adUnitId, const LoadOutcome& outcome);
  void FailDisplay(AdFormat format, std::string_view adUnitId, std::string_view placement, AdErrorCode code,
                   std::string message);
  bool Answer(bool watchedToEnd);
  void ScheduleAutoAnswer(uint64_t impression);
  void LoadBanner(const std::string& adUnitId);
  void CompleteBannerLoad(const std::string& adUnitId, const LoadOutcome& outcome);
  void PayBannerImpression(BannerView& view);
  BannerView* FindBanner(std::string_view adUnitId, const char* operation);

  LoadOutcome DrawOutcome(AdFormat format, std::string_view adUnitId);
  double UnitInterval();
  void After(double seconds, std::function<void()> callback);
  void Verbose(const std::string& line) const;

  /// Runs `answer`, keeping it among the outside answers when it is one and succeeds.
  bool NoteOutside(OutsideAnswer::Kind kind, std::string_view adUnitId, const std::function<bool()>& answer);
  bool Click();
  bool ClickShownBanner(std::string_view adUnitId);

  World& world_;
  std::vector<OutsideAnswer> outsideAnswers_;
  bool notingOutside_ = false;
  LifeToken* life_;
  AdSimulationSettings settings_;
  Random random_;
  bool initialiseAsked_ = false;
  bool initialised_ = false;
  SdkConfiguration configuration_;
  std::string userId_;
  bool verbose_ = false;
  std::map<std::string, std::string, std::less<>> extraParameters_;

  std::array<AdEvents, kAdFormatCount> events_;
  std::array<std::map<std::string, FullScreenUnit, std::less<>>, 2> fullScreenUnits_;
  std::map<std::string, BannerView, std::less<>> banners_;
  std::optional<ActiveFullScreenAd> active_;
  bool displaying_ = false;             // inside Show's displayed and revenue callbacks
  std::optional<bool> deferredAnswer_;  // an answer given there: watched to the end?
  uint64_t impressions_ = 0;
  int consentFlowsShown_ = 0;
  int debuggerOpenings_ = 0;
};

}  // namespace engine

/*
 * Simulates an advert service inside the world. A load draws its outcome from a seeded generator
 * at once and delivers it later through the world's timers, which moves the unit's state and
 * raises the format's events. Full-screen adverts share the single slot active_: Show fills it,
 * and Answer empties it, called by the player, a timer or a replay. Banners live in their own map
 * and retry failed loads by themselves. Answers from outside a running frame are also noted, so
 * that a recording can give them again.
 */
#include "engine/services/ad_mediation.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {
namespace {

// Keeps the simulator's stream apart from the game's while still following the world's seed.
constexpr uint64_t kStreamSalt = 0x6164'5f6d'6564'6961ULL;

// Changes only the letters A to Z and does not depend on the locale, so the generated names are
// the same everywhere.
std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
  });
  return lower;
}

// Leading zeros are kept, so 255 gives 000000ff; the ninth byte holds the terminator.
std::string Hex8(uint32_t value) {
  char text[9];
  std::snprintf(text, sizeof text, "%08x", value);
  return text;
}

const char* StateName(AdUnitState state) {
  switch (state) {
    case AdUnitState::Idle:
      return "idle";
    case AdUnitState::Loading:
      return "loading";
    case AdUnitState::Ready:
      return "ready";
    case AdUnitState::Showing:
      return "showing";
    case AdUnitState::Failed:
      return "failed";
  }
  return "?";
}

}  // namespace

const char* AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial:
      return "Interstitial";
    case AdFormat::Rewarded:
      return "Rewarded";
    case AdFormat::Banner:
      return "Banner";
  }
  return "Unknown";
}

// Taking only the world's seed, and no draw from its generator, means that adverts do not shift
// the game's own random numbers.
AdMediation::AdMediation(World& world)
    : world_(world), life_(LifeToken::Create()), random_(world.random().seed() ^ kStreamSalt) {}

AdMediation::~AdMediation() {
  // Timers still queued hold the token and are dropped instead of calling into a dead system.
  life_->Kill();
  life_->Release();
}

// Every delayed step in this class goes through here, because the callbacks capture this and need
// the life token tied to them. Negative delays count as zero.
void AdMediation::After(double seconds, std::function<void()> callback) {
  world_.timers().After(std::max(0.0, seconds), std::move(callback), TokenHandle(life_));
}

void AdMediation::Verbose(const std::string& line) const {
  if (verbose_) Log::Info("ads: " + line);
}

// Gives a value from 0 up to but not including 1: the largest draw, 4294967295, is divided by
// 4294967296, and a double holds both exactly.
double AdMediation::UnitInterval() {
  return static_cast<double>(random_.NextUInt()) / 4294967296.0;
}

// Start-up ---------------------------------------------------------------------------------------------

void AdMediation::Initialise() {
  if (initialiseAsked_) {
    Verbose("Initialise called again; ignored");
    return;
  }
  // Set at once, while initialised_ waits for the timer, so a second call during start-up is
  // ignored too.
  initialiseAsked_ = true;
  Verbose("initialising");
  After(settings_.initialiseSeconds, [this] {
    // The flag and configuration are in place before the event, so a handler can start loading
    // straight away.
    initialised_ = true;
    configuration_ = SdkConfiguration{settings_.geography, settings_.countryCode};
    Verbose("initialised (country " + configuration_.countryCode + ")");
    onInitialised.Raise(configuration_);
  });
}

void AdMediation::SetExtraParameter(std::string_view key, std::string_view value) {
  // Setting a key again replaces its value.
  extraParameters_.insert_or_assign(std::string(key), std::string(value));
}

std::string AdMediation::extraParameter(std::string_view key) const {
  auto found = extraParameters_.find(key);
  return found == extraParameters_.end() ? std::string() : found->second;
}

// Drawing outcomes -------------------------------------------------------------------------------------

AdMediation::LoadOutcome AdMediation::DrawOutcome(AdFormat format, std::string_view adUnitId) {
  const AdFormatSimulation& simulation = settings_.format(format);
  LoadOutcome outcome;
  // This and the next check return before any random draw, so such loads leave the simulator's
  // stream where it was. The later draws have a fixed order; adding or moving one changes the
  // following outcomes for the same seed.
  if (!initialised_) {
    outcome.error = AdError{AdErrorCode::NotInitialised, "the mediation is not initialised"};
    return outcome;
  }
  if (simulation.failLoads) {
    outcome.error = AdError{AdErrorCode::LoadFailed, "simulated network error"};
    return outcome;
  }
  // A fill rate of 0.25 lets draws below 0.25 through. As the draw is below 1, a rate of 1 fills
  // every request, and a rate of 0 fills none.
  if (UnitInterval() >= simulation.fillRate) {
    outcome.error = AdError{AdErrorCode::NoFill, "no fill"};
    return outcome;
  }
  AdInfo& ad = outcome.ad;
  ad.adUnitId = std::string(adUnitId);
  ad.format = format;
  if (settings_.networks.empty()) {
    ad.networkName = "SimNet";
  } else {
    auto count = static_cast<int>(settings_.networks.size());
    ad.networkName = settings_.networks[static_cast<size_t>(random_.Range(0, count))];
  }
  // The upper bound is exclusive, so the number runs from 1 to 999, as in interstitial_42.
  ad.networkPlacement = Lower(AdFormatName(format)) + "_" + std::to_string(random_.Range(1, 1000));
  ad.creativeId = "cr_" + Hex8(random_.NextUInt());
  // Keeps the bounds in order and not negative: with a minimum of 5 and a maximum of 2, both low
  // and high become 2 and the revenue is 2.
  double low = std::max(0.0, std::min(simulation.minRevenue, simulation.maxRevenue));
  double high = std::max(low, simulation.maxRevenue);
  ad.revenue = low + (high - low) * UnitInterval();
  return outcome;
}

// Full-screen formats ----------------------------------------------------------------------------------

void AdMediation::Load(AdFormat format, std::string_view adUnitId) {
  if (adUnitId.empty()) {
    Log::Warning(std::string("ads: ") + AdFormatName(format) + " load with an empty ad unit ignored");
    return;
  }
  auto& units = fullScreenUnits_[Index(format)];
  auto found = units.find(adUnitId);
  if (found == units.end()) found = units.emplace(std::string(adUnitId), FullScreenUnit{}).first;
  FullScreenUnit& unit = found->second;
  // Only an idle or failed unit goes on, so a unit has one load under way at most and a ready
  // advert is not replaced.
  if (unit.state == AdUnitState::Loading || unit.state == AdUnitState::Ready ||
      unit.state == AdUnitState::Showing) {
    Verbose(std::string(AdFormatName(format)) + " load of " + found->first + " ignored (" +
            StateName(unit.state) + ")");
    return;
  }
  unit.state = AdUnitState::Loading;
  // The outcome is settled now and only reported later. A load asked for before initialisation
  // therefore fails even if initialisation finishes in the meantime.
  LoadOutcome outcome = DrawOutcome(format, adUnitId);
  // Without initialisation there is no loading time to imitate, but the failure still takes the
  // timer's route to CompleteLoad.
  double delay = initialised_ ? settings_.format(format).loadSeconds : 0.0;
  Verbose(std::string(AdFormatName(format)) + " loading " + found->first);
  // The identifier and outcome are captured as copies, since the caller's string view may be gone
  // when the timer fires.
  After(delay, [this, format, id = found->first, outcome = std::move(outcome)] {
    CompleteLoad(format, id, outcome);
  });
}

void AdMediation::CompleteLoad(AdFormat format, const std::string& adUnitId, const LoadOutcome& outcome) {
  FullScreenUnit& unit = fullScreenUnits_[Index(format)][adUnitId];
  AdEvents& formatEvents = events(format);
  if (outcome.error) {
    // The state changes before the event, so a handler may call Load again at once; while the unit
    // was still Loading, that call would be ignored.
    unit.state = AdUnitState::Failed;
    Verbose(std::string(AdFormatName(format)) + " load of " + adUnitId +
            " failed: " + outcome.error->message);
    formatEvents.onLoadFailed.Raise(adUnitId, *outcome.error);
    return;
  }
  // Likewise set before onLoaded, so that a handler can show the advert immediately.
  unit.state = AdUnitState::Ready;
  unit.ad = outcome.ad;
  Verbose(std::string(AdFormatName(format)) + " loaded " + adUnitId + " from " + unit.ad.networkName);
  formatEvents.onLoaded.Raise(unit.ad);
}

bool AdMediation::IsReady(AdFormat format, std::string_view adUnitId) const {
  return state(format, adUnitId) == AdUnitState::Ready;
}

AdUnitState AdMediation::state(AdFormat format, std::string_view adUnitId) const {
  if (format == AdFormat::Banner) {
    const BannerView* view = banner(adUnitId);
    // A unit that was never created or loaded reports Idle instead of an error, for banners and
    // full-screen adverts alike.
    return view ? view->state : AdUnitState::Idle;
  }
  const auto& units = fullScreenUnits_[Index(format)];
  auto found = units.find(adUnitId);
  return found == units.end() ? AdUnitState::Idle : found->second.state;
}

void AdMediation::FailDisplay(AdFormat format, std::string_view adUnitId, std::string_view placement,
                              AdErrorCode code, std::string message) {
  // The event gets a fresh AdInfo with only unit, format and placement filled in, because there
  // may be no loaded advert to describe. The unit's state is left to the caller.
  AdInfo ad;
  ad.adUnitId = std::string(adUnitId);
  ad.format = format;
  ad.placement = std::string(placement);
  // The message is logged before the next line moves it away.
  Verbose(std::string(AdFormatName(format)) + " display of " + ad.adUnitId + " failed: " + message);
  events(format).onDisplayFailed.Raise(ad, AdError{code, std::move(message)});
}

void AdMediation::Show(AdFormat format, std::string_view adUnitId, std::string_view placement) {
  // The slot is shared by both full-screen formats, so an interstitial also blocks a rewarded
  // advert. The refused unit keeps its state and can be shown later.
  if (active_) {
    FailDisplay(format, adUnitId, placement, AdErrorCode::FullScreenAdShowing,
                "another full-screen advert is on screen");
    return;
  }
  auto& units = fullScreenUnits_[Index(format)];
  auto found = units.find(adUnitId);
  if (found == units.end() || found->second.state != AdUnitState::Ready) {
    FailDisplay(format, adUnitId, placement, AdErrorCode::NotReady, "no advert is loaded");
    return;
  }
  FullScreenUnit& unit = found->second;
  unit.ad.placement = std::string(placement);
  if (settings_.format(format).failDisplays) {
    // A failed display uses up the advert, as on a device: the caller loads a new one.
    unit.state = AdUnitState::Idle;
    FailDisplay(format, adUnitId, placement, AdErrorCode::DisplayFailed, "simulated display failure");
    return;
  }
  unit.state = AdUnitState::Showing;
  // The slot is filled before any event, so handlers see the advert as active. The impression
  // number rises with each display and tells one showing from the next, even of the same unit.
  active_ = ActiveFullScreenAd{unit.ad, world_.time().realtimeSinceStartup(), ++impressions_,
                               std::max(0.0, settings_.format(format).playSeconds)};
  // Handlers may answer the advert at once; keep a copy so later raises do not read a cleared slot.
  const AdInfo ad = unit.ad;
  const uint64_t impression = active_->impression;
  Verbose(std::string(AdFormatName(format)) + " displayed " + ad.adUnitId + " at " + ad.placement);
  // An answer given by a display handler waits until revenue is paid, so the order always holds.
  displaying_ = true;
  events(format).onDisplayed.Raise(ad);
  events(format).onRevenuePaid.Raise(ad);
  // Must be cleared before Answer is called below, or the answer would be deferred again.
  displaying_ = false;
  if (deferredAnswer_) {
    bool watched = *deferredAnswer_;
    // Emptied before Answer runs, because its onHidden handlers may show another advert, and that
    // nested Show would otherwise find the old answer.
    deferredAnswer_.reset();
    Answer(watched);
    // The advert has been answered, so no automatic answer is queued.
    return;
  }
  ScheduleAutoAnswer(impression);
}

void AdMediation::ScheduleAutoAnswer(uint64_t impression) {
  if (settings_.autoAnswer == AdAutoAnswer::None) return;
  After(settings_.autoAnswerSeconds, [this, impression] {
    // A timer may outlive its advert: if impression 1 was closed by hand and impression 2 is
    // showing, the numbers differ and nothing happens. The setting is read again too, so switching
    // it off cancels answers already queued.
    if (!active_ || active_->impression != impression || settings_.autoAnswer == AdAutoAnswer::None) return;
    Answer(settings_.autoAnswer == AdAutoAnswer::Watch);
  });
}

bool AdMediation::WatchActiveAd() {
  return NoteOutside(OutsideAnswer::Kind::Watch, {}, [this] { return Answer(true); });
}
bool AdMediation::CloseActiveAd() {
  return NoteOutside(OutsideAnswer::Kind::Close, {}, [this] { return Answer(false); });
}

bool AdMediation::NoteOutside(OutsideAnswer::Kind kind, std::string_view adUnitId,
                              const std::function<bool()>& answer) {
  // Only the front end's own answer is kept: one that its callbacks give follows from it when replayed.
  if (world_.runningFrame() || notingOutside_) return answer();
  notingOutside_ = true;
  const size_t at = outsideAnswers_.size();
  outsideAnswers_.push_back({kind, std::string(adUnitId)});
  const bool answered = answer();
  notingOutside_ = false;
  // A refused answer is taken out again, since it changed nothing and InputPlayer would report it
  // as a divergence on replay.
  if (!answered) outsideAnswers_.erase(outsideAnswers_.begin() + static_cast<std::ptrdiff_t>(at));
  return answered;
}

// Uses the same public calls as a live front end, so a replayed answer raises the same events. The
// result tells whether it was accepted.
bool AdMediation::Apply(const OutsideAnswer& answer) {
  switch (answer.kind) {
    case OutsideAnswer::Kind::Watch:
      return WatchActiveAd();
    case OutsideAnswer::Kind::Close:
      return CloseActiveAd();
    case OutsideAnswer::Kind::Click:
      return ClickActiveAd();
    case OutsideAnswer::Kind::BannerClick:
      return ClickBanner(answer.adUnitId);
  }
  return false;
}

bool AdMediation::ClickActiveAd() {
  return NoteOutside(OutsideAnswer::Kind::Click, {}, [this] { return Click(); });
}

bool AdMediation::Click() {
  if (!active_) {
    Log::Warning("ads: click without a full-screen advert on screen ignored");
    return false;
  }
  // Copied because a click handler may answer the advert, which clears the slot. The click itself
  // leaves the advert on screen.
  const AdInfo ad = active_->ad;
  Verbose(std::string(AdFormatName(ad.format)) + " clicked " + ad.adUnitId);
  events(ad.format).onClicked.Raise(ad);
  return true;
}

bool AdMediation::Answer(bool watchedToEnd) {
  if (!active_) {
    Log::Warning("ads: answer without a full-screen advert on screen ignored");
    return false;
  }
  if (displaying_) {
    // Counts as accepted although nothing is hidden yet; Show delivers it after the revenue event.
    // If several answers arrive meanwhile, the last one holds.
    deferredAnswer_ = watchedToEnd;
    return true;
  }
  const AdInfo ad = active_->ad;
  AdEvents& formatEvents = events(ad.format);
  // Watching an interstitial to the end earns nothing, and closing a rewarded advert early
  // forfeits the reward. When there is a reward, its event comes before onHidden.
  if (watchedToEnd && ad.format == AdFormat::Rewarded) {
    Verbose("Rewarded reward granted by " + ad.adUnitId);
    formatEvents.onRewardReceived.Raise(ad);
  }
  // The slot is cleared and the unit made Idle before onHidden, so a handler can load the same
  // unit again or show another that is ready.
  active_.reset();
  fullScreenUnits_[Index(ad.format)][ad.adUnitId].state = AdUnitState::Idle;
  Verbose(std::string(AdFormatName(ad.format)) + " hidden " + ad.adUnitId +
          (watchedToEnd ? " (watched)" : " (closed early)"));
  formatEvents.onHidden.Raise(ad);
  return true;
}

// Banners ----------------------------------------------------------------------------------------------

void AdMediation::CreateBanner(std::string_view adUnitId, BannerPosition position) {
  if (adUnitId.empty()) {
    Log::Warning("ads: banner with an empty ad unit ignored");
    return;
  }
  auto [found, made] = banners_.try_emplace(std::string(adUnitId));
  found->second.position = position;
  // A second call for the same unit only moves the banner; it neither loads again nor changes
  // whether it is shown.
  if (!made) return;
  found->second.adUnitId = found->first;
  LoadBanner(found->first);
}

// Runs for a new banner and again for each retry, and draws a new outcome every time.
void AdMediation::LoadBanner(const std::string& adUnitId) {
  BannerView& view = banners_[adUnitId];
  view.state = AdUnitState::Loading;
  LoadOutcome outcome = DrawOutcome(AdFormat::Banner, adUnitId);
  double delay = initialised_ ? settings_.banner.loadSeconds : 0.0;
  Verbose("Banner loading " + adUnitId);
  After(delay, [this, adUnitId, outcome = std::move(outcome)] { CompleteBannerLoad(adUnitId, outcome); });
}

void AdMediation::CompleteBannerLoad(const std::string& adUnitId, const LoadOutcome& outcome) {
  BannerView& view = banners_[adUnitId];
  AdEvents& bannerEvents = events(AdFormat::Banner);
  if (outcome.error) {
    view.state = AdUnitState::Failed;
    Verbose("Banner load of " + adUnitId + " failed: " + outcome.error->message);
    // A failed banner tries again after this pause without the caller's help, unlike a full-screen
    // unit, which stays Failed until Load is called. This is also how a banner created before
    // initialisation can still get its advert.
    After(settings_.bannerRetrySeconds, [this, adUnitId] { LoadBanner(adUnitId); });
    bannerEvents.onLoadFailed.Raise(adUnitId, *outcome.error);
    return;
  }
  view.state = AdUnitState::Ready;
  view.ad = outcome.ad;
  // The line above replaced the whole advert, so a placement set before or during loading has to
  // be copied in again.
  view.ad.placement = view.placement;
  Verbose("Banner loaded " + adUnitId + " from " + view.ad.networkName);
  bannerEvents.onLoaded.Raise(view.ad);
  if (view.shown) PayBannerImpression(view);
}

void AdMediation::PayBannerImpression(BannerView& view) {
  const AdInfo ad = view.ad;
  Verbose("Banner impression " + ad.adUnitId);
  events(AdFormat::Banner).onRevenuePaid.Raise(ad);
}

// Looks up a banner for the calls that act on one and warns when it is missing; callers must
// handle null. The const lookup banner() stays silent.
BannerView* AdMediation::FindBanner(std::string_view adUnitId, const char* operation) {
  auto found = banners_.find(adUnitId);
  if (found != banners_.end()) return &found->second;
  Log::Warning(std::string("ads: ") + operation + " of banner '" + std::string(adUnitId) +
               "' that was never created ignored");
  return nullptr;
}

void AdMediation::SetBannerPlacement(std::string_view adUnitId, std::string_view placement) {
  BannerView* view = FindBanner(adUnitId, "placement");
  if (!view) return;
  view->placement = std::string(placement);
  // Updates the loaded advert as well, so later clicks and impressions carry the new placement
  // without a reload.
  view->ad.placement = view->placement;
}

void AdMediation::ShowBanner(std::string_view adUnitId) {
  BannerView* view = FindBanner(adUnitId, "show");
  // Showing a visible banner again does nothing, so it pays no further impression; hiding it first
  // and then showing it does.
  if (!view || view->shown) return;
  view->shown = true;
  Verbose("Banner shown " + view->adUnitId);
  if (view->state == AdUnitState::Ready) PayBannerImpression(*view);
}

void AdMediation::HideBanner(std::string_view adUnitId) {
  BannerView* view = FindBanner(adUnitId, "hide");
  if (!view || !view->shown) return;
  view->shown = false;
  Verbose("Banner hidden " + view->adUnitId);
}

bool AdMediation::ClickBanner(std::string_view adUnitId) {
  // The lambda may hold the string view because NoteOutside calls it before returning; only the
  // noted entry needs its own copy.
  return NoteOutside(OutsideAnswer::Kind::BannerClick, adUnitId,
                     [this, adUnitId] { return ClickShownBanner(adUnitId); });
}

bool AdMediation::ClickShownBanner(std::string_view adUnitId) {
  BannerView* view = FindBanner(adUnitId, "click");
  // A banner can be clicked only while it is shown and loaded. The false result makes NoteOutside
  // drop the click from the recording.
  if (!view || !view->shown || view->state != AdUnitState::Ready) return false;
  const AdInfo ad = view->ad;
  Verbose("Banner clicked " + ad.adUnitId);
  events(AdFormat::Banner).onClicked.Raise(ad);
  return true;
}

const BannerView* AdMediation::banner(std::string_view adUnitId) const {
  auto found = banners_.find(adUnitId);
  return found == banners_.end() ? nullptr : &found->second;
}

// Consent and debugging --------------------------------------------------------------------------------

void AdMediation::ShowConsentFlowForExistingUser(std::function<void(const ConsentFlowResult&)> onCompleted) {
  // Errors reach the caller through the callback like a normal result, with no delay, while a real
  // flow takes the configured time. Only flows that were shown are counted.
  ConsentFlowResult result;
  double delay = 0;
  if (!initialised_) {
    result.error = AdError{AdErrorCode::NotInitialised, "the mediation is not initialised"};
  } else if (configuration_.consentGeography != ConsentGeography::Gdpr) {
    result.error = AdError{AdErrorCode::ConsentNotApplicable, "the consent flow is for GDPR-region users"};
  } else {
    ++consentFlowsShown_;
    delay = settings_.consentFlowSeconds;
    Verbose("consent flow shown");
  }
  After(delay, [onCompleted = std::move(onCompleted), result] {
    // Calling an empty std::function throws, so a caller that wants no result may pass one.
    if (onCompleted) onCompleted(result);
  });
}

void AdMediation::ShowMediationDebugger() {
  ++debuggerOpenings_;
  // Logs directly and not through Verbose, so the report appears even when verbose output is off.
  Log::Info(std::string("ads: debugger: ") + (initialised_ ? "initialised" : "not initialised") +
            ", country '" + configuration_.countryCode + "'");
  for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
    for (const auto& [id, unit] : fullScreenUnits_[Index(format)]) {
      Log::Info(std::string("ads: debugger: ") + AdFormatName(format) + " " + id + " " +
                StateName(unit.state));
    }
  }
  for (const auto& [id, view] : banners_) {
    Log::Info("ads: debugger: Banner " + id + " " + StateName(view.state) +
              (view.shown ? " shown" : " hidden"));
  }
}

}  // namespace engine

// Plain data the ad mediation hands to its callers: formats, advert information, errors, the SDK
// configuration, banner positions and the consent flow's outcome.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

enum class AdFormat : uint8_t { Interstitial = 0, Rewarded = 1, Banner = 2 };
inline constexpr int kAdFormatCount = 3;

/// "Interstitial", "Rewarded" or "Banner": the format text carried by every advert's information.
const char* AdFormatName(AdFormat format);

/// Where an ad unit stands; every load or show request moves it along these states.
enum class AdUnitState : uint8_t {
  Idle,     ///< Nothing loaded (never asked, or the last advert was shown or failed to display).
  Loading,  ///< A load is on its way; it ends in Ready or Failed on the timer queue.
  Ready,    ///< An advert is loaded and can be shown.
  Showing,  ///< The advert is on screen (full-screen formats) until it is answered.
  Failed,   ///< The last load failed; a new load may be asked for.
};

/// What the mediation knows of one advert. The same values reach every event of one impression.
struct AdInfo {
  std::string adUnitId;
  AdFormat format = AdFormat::Interstitial;
  std::string networkName;
  std::string networkPlacement;
  std::string placement;  ///< The placement name given to Show (or the banner's placement).
  std::string creativeId;
  double revenue = 0;  ///< US dollars for this impression. [Limit: >= 0]
};

/// Error codes of the simulated mediation.
enum class AdErrorCode : int {
  NoFill = 1,                ///< No network had an advert (the fill rate).
  LoadFailed = 2,            ///< The load failed (injected network error).
  NotInitialised = 3,        ///< Asked before the initialised event.
  NotReady = 4,              ///< Show of an ad unit with no loaded advert.
  DisplayFailed = 5,         ///< The advert could not be displayed (injected).
  FullScreenAdShowing = 6,   ///< Another full-screen advert is on screen.
  ConsentNotApplicable = 7,  ///< The consent flow is only for users in the GDPR region.
};

struct AdError {
  AdErrorCode code = AdErrorCode::LoadFailed;
  std::string message;
};

/// The consent-flow region the mediation found the user in.
enum class ConsentGeography : uint8_t { Unknown = 0, Gdpr = 1, Other = 2 };

/// Read after initialisation (before it: Unknown geography and an empty country code).
struct SdkConfiguration {
  ConsentGeography consentGeography = ConsentGeography::Unknown;
  std::string countryCode;  ///< Two-letter code, e.g. "FR".
};

enum class BannerPosition : uint8_t {
  TopLeft,
  TopCentre,
  TopRight,
  Centre,
  BottomLeft,
  BottomCentre,
  BottomRight
};

struct ConsentFlowResult {
  /// Empty when the flow was shown and answered.
  std::optional<AdError> error;
  bool ok() const { return !error.has_value(); }
};

/// The full-screen advert on screen, waiting for someone to answer it.
struct ActiveFullScreenAd {
  AdInfo ad;
  double shownAtRealTime = 0;  ///< Seconds since the world started.
  uint64_t impression = 0;     ///< Counts impressions from 1, so one advert can be told from the next.
  /// A rewarded video's length, an interstitial's seconds before it may be closed (from the settings).
  double playSeconds = 0;

  /// Real seconds since the world started at which the video has played to its end (or the close opens).
  double endsAtRealTime() const { return shownAtRealTime + playSeconds; }
};

/// A banner as the window draws it.
struct BannerView {
  std::string adUnitId;
  BannerPosition position = BannerPosition::BottomCentre;
  std::string placement;
  AdUnitState state = AdUnitState::Idle;
  bool shown = false;  ///< Asked to be on screen; it is drawn only once loaded (state Ready).
  AdInfo ad;           ///< The loaded advert (valid while state is Ready).
};

}  // namespace engine

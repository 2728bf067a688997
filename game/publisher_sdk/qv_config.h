// QVConfig: the publisher SDK's configuration, authored in content/publisher/qv_config.json: the game's
// identifier, the ad units of each platform, the interstitial rules, the log categories, the A/B test and
// the privacy page. Read once at start-up and shared, unchanged, by every SDK service.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game::Quorvel::Tessel {

/// Flags of QVConfig::activeLogs: which SDK categories write their informational lines.
enum QVLogFlag : int {
  kLogResources = 1,  ///< The resource loader's "[Tessel - Ressource Loader] " lines.
  kLogAds = 2,        ///< The ads manager's "[Tessel - Ads] " progress lines (errors are always written).
  kLogMediation = 4,  ///< The mediation SDK's verbose lines.
};

struct QVConfig {
  std::string gameQvId;  ///< The game's identifier at the publisher; also unlocks the debug window.
  std::string VERSION;   ///< The SDK's version text.

  // Ad unit identifiers; an empty one switches its format off. The desktop build plays as Android.
  std::string AndroidInterstitial;
  std::string AndroidRewarded;
  std::string AndroidBanner;
  std::string IOSInterstitial;
  std::string IOSRewarded;
  std::string IOSBanner;

  float InterstitialInterval = 30;  ///< Real seconds between interstitials. [Limit: 0..3600]
  bool rewardedResetDelay = true;   ///< A rewarded video restarts the interstitial interval.
  bool UseBanners = true;
  bool TransparentBannerBackground = false;
  bool PauseGameDuringAd = true;  ///< The time scale is 0 while a full-screen advert is up.
  int activeLogs = 0;             ///< QVLogFlag bits. [Limit: 0..7]

  int ABVersion = 0;                   ///< The A/B test's version number. [Limit: >= 0]
  std::vector<std::string> ABSamples;  ///< Branches besides "control", in order; none: no test runs.

  std::string DATA_PRIVACY_URL;  ///< The publisher's privacy page (an http or https address).
  std::string mmpAppToken;       ///< The attribution service's app token (never logged).

  bool HasLog(int flag) const { return (activeLogs & flag) != 0; }
  /// The SDK's warning channel: always written.
  static void LogWarning(std::string_view text);
};

}  // namespace game::Quorvel::Tessel

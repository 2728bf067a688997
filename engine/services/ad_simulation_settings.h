// How the simulated ad mediation behaves: per-format load time, fill rate, injected failures and revenue
// range, the networks it pretends to mediate, the user's region and how headless runs answer adverts.
#pragma once

#include <string>
#include <vector>

#include "engine/services/ad_types.h"

namespace engine {

struct AdFormatSimulation {
  double loadSeconds = 1.0;   ///< Real seconds from a load request to its outcome. [Limit: >= 0]
  double fillRate = 1.0;      ///< Share of loads that get an advert; the rest fail with NoFill. [0, 1]
  bool failLoads = false;     ///< Every load fails with LoadFailed (a network error).
  bool failDisplays = false;  ///< Every show of a ready advert fails with DisplayFailed.
  double minRevenue = 0.001;  ///< US dollars per impression, drawn uniformly. [Limit: 0 <= min <= max]
  double maxRevenue = 0.02;
  /// Full-screen formats: a rewarded video's length, or how long an interstitial runs before it can be
  /// closed. The window shows it; whoever answers decides what to do with it. [Limit: >= 0]
  double playSeconds = 0;
};

/// What answers a full-screen advert when nobody else does (headless runs).
enum class AdAutoAnswer : uint8_t { None, Watch, Close };

struct AdSimulationSettings {
  AdFormatSimulation interstitial{
      .loadSeconds = 1.0, .minRevenue = 0.002, .maxRevenue = 0.02, .playSeconds = 3};
  AdFormatSimulation rewarded{.loadSeconds = 1.5, .minRevenue = 0.005, .maxRevenue = 0.02, .playSeconds = 6};
  AdFormatSimulation banner{.loadSeconds = 0.5, .minRevenue = 0.00002, .maxRevenue = 0.0005};

  double initialiseSeconds = 0.5;   ///< From Initialise() to the initialised event. [Limit: >= 0]
  double consentFlowSeconds = 1.0;  ///< How long the simulated user takes to answer the consent flow.
  double bannerRetrySeconds = 5.0;  ///< A banner whose load failed tries again after this long.
  std::vector<std::string> networks{"SimNet Alpha", "SimNet Beta", "SimNet Gamma"};
  ConsentGeography geography = ConsentGeography::Other;
  std::string countryCode = "FR";

  AdAutoAnswer autoAnswer = AdAutoAnswer::None;
  double autoAnswerSeconds = 5.0;  ///< Seconds on screen before the automatic answer.

  AdFormatSimulation& format(AdFormat which) {
    return which == AdFormat::Interstitial ? interstitial : which == AdFormat::Rewarded ? rewarded : banner;
  }
  const AdFormatSimulation& format(AdFormat which) const {
    return which == AdFormat::Interstitial ? interstitial : which == AdFormat::Rewarded ? rewarded : banner;
  }
  /// The same simulation for all three formats.
  void SetAllFormats(const AdFormatSimulation& simulation) { interstitial = rewarded = banner = simulation; }
};

}  // namespace engine

// A test world with the publisher SDK root made the way the game makes it (QVBootstrapper), from a
// configuration the test adjusts first, and the ad mediation simulated with instant outcomes: loads take
// 0.1 s, every impression pays `revenue`, nothing answers an advert until the test does.
#pragma once

#include <memory>
#include <string>

#include "engine/services/ad_mediation.h"
#include "engine/testing/test_world.h"
#include "game/publisher_sdk/ads_manager.h"
#include "game/publisher_sdk/publisher_assets.h"
#include "game/publisher_sdk/qv_bootstrapper.h"
#include "game/publisher_sdk/qv_manager.h"

namespace game::testing {

inline Quorvel::Tessel::QVConfig TestConfig() {
  Quorvel::Tessel::QVConfig config;
  config.gameQvId = "test-game";
  config.AndroidInterstitial = "inter-unit";
  config.AndroidRewarded = "rewarded-unit";
  config.AndroidBanner = "banner-unit";
  config.InterstitialInterval = 10;
  config.rewardedResetDelay = true;
  config.UseBanners = true;
  config.PauseGameDuringAd = true;
  config.activeLogs = Quorvel::Tessel::kLogAds;
  config.ABVersion = 3;
  config.ABSamples = {"fast_ads", "no_banner"};
  config.DATA_PRIVACY_URL = "https://privacy.example.com/test";
  config.mmpAppToken = "token";
  return config;
}

inline Quorvel::Tessel::LanguageTable TestLanguages() {
  Quorvel::Tessel::LanguageTable table;
  for (const char* code : {"EN", "FR"}) {
    Quorvel::Tessel::Language language;
    language.code = code;
    language.name = code;
    language.flag.colors = {{1, 1, 1, 1}, {std::string(code) == "EN" ? 1.0f : 0.0f, 0, 1, 1}};
    for (std::string_view key : Quorvel::Tessel::LanguageTable::kTextKeys) {
      language.texts.emplace(std::string(key), std::string(code) + ":" + std::string(key));
    }
    table.languages.push_back(std::move(language));
  }
  return table;
}

class PublisherWorld {
 public:
  explicit PublisherWorld(Quorvel::Tessel::QVConfig config = TestConfig(),
                          engine::testing::TestWorldOptions options = {}, double revenue = 0.01)
      : test_(options) {
    engine::AdSimulationSettings& sim = mediation().settings();
    sim.SetAllFormats({.loadSeconds = 0.1, .minRevenue = revenue, .maxRevenue = revenue});
    sim.initialiseSeconds = 0.1;
    sim.networks = {"NetA"};
    assets_.config = std::make_shared<const Quorvel::Tessel::QVConfig>(std::move(config));
    assets_.languages = std::make_shared<const Quorvel::Tessel::LanguageTable>(TestLanguages());
  }

  /// Makes the root and lets the mediation initialise and the first adverts load.
  Quorvel::Tessel::QVManager& Start(double settleSeconds = 0.5) {
    Quorvel::Tessel::QVManager& made = Quorvel::Tessel::QVBootstrapper::ExecuteQVManager(world(), assets_);
    test_.StepSeconds(settleSeconds);
    return made;
  }

  engine::testing::TestWorld& test() { return test_; }
  engine::World& world() { return test_.world(); }
  engine::AdMediation& mediation() { return world().System<engine::AdMediation>(); }
  Quorvel::Tessel::QVManager& root() { return Quorvel::Tessel::QVManager::Instance(); }
  Quorvel::Tessel::AdsManager& ads() { return *root().adsManager; }
  const Quorvel::Tessel::PublisherAssets& assets() const { return assets_; }
  /// What the root is made from; change it before Start.
  Quorvel::Tessel::PublisherAssets& assets() { return assets_; }

 private:
  engine::testing::TestWorld test_;
  Quorvel::Tessel::PublisherAssets assets_;
};

}  // namespace game::testing

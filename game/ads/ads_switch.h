// AdsSwitch: the run's switch for the game's adverts, set by the app before the first scene (`vellix sim
// --ads off`). Off, the level scenes are authored with QuorvelAdsHelper::dontShowAds (rewarded requests
// pay at once without a video), the helper asks for no interstitial at all and the publisher SDK is
// started without its banner.
#pragma once

#include "engine/core/world_system.h"

namespace engine {
class World;
}

namespace game {

class AdsSwitch final : public engine::WorldSystem {
 public:
  explicit AdsSwitch(engine::World& /*world*/) {}

  bool on = true;
};

}  // namespace game

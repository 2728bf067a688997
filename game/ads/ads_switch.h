// AdsSwitch: the run's switch for the game's adverts, set by the app before the first scene (`vellix sim
// --ads off`). Off, the level scenes are authored with QuorvelAdsHelper::dontShowAds: no interstitial is
// asked for through the game's guarded paths and rewarded requests pay at once without a video.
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

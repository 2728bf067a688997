// QVManagerTemplate: the SDK root as it is authored: the "QVManager" object with the SDK's services as
// its components (data store first, so every later one can read it when it wakes), and the SDK's own
// canvas above every scene's UI: the waiting overlay of a delayed interstitial, the banner's backdrop
// strip at the bottom and the consent screen; above it the settings screen on a canvas of its own, and the
// testers' debug window (drawn by the debug GUI).
#pragma once

#include "engine/core/template.h"
#include "game/publisher_sdk/publisher_assets.h"

namespace game::Quorvel::Tessel {

class QVManagerTemplate {
 public:
  /// Canvas units of the SDK's screens (a portrait phone).
  static constexpr float kReferenceWidth = 1080;
  static constexpr float kReferenceHeight = 1920;
  /// Height of the banner strip in canvas units; the game's HUD keeps clear of it.
  static constexpr float kBannerHeight = 150;
  /// Above every canvas of the game.
  static constexpr int kSortOrder = 100;

  static engine::Template Make(PublisherAssets assets);
};

}  // namespace game::Quorvel::Tessel

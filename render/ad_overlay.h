// AdOverlay: the window's face of the ad mediation. While a full-screen advert is on screen it covers the
// game (the game gets no pointer presses) and the player answers it with the mouse or a touch:
//   interstitial   the advert's card; its close button opens once the advert has run its playSeconds,
//                  a countdown ("Close in 3") shows until then
//   rewarded video the card with a progress bar over the video's length; the close button is there all
//                  along: before the end it forfeits the reward (closed early), after it pays (watched)
// The banner, while the mediation has it shown and loaded, is a strip along the bottom of the window, as
// tall as the SDK's banner backdrop (which the HUD keeps clear of); a press on it is a banner click.
//
//   AdOverlay overlay(options);
//   overlay.Release(world, point);          // a pointer release, window pixels (rows downwards)
//   overlay.Draw(world, drawList, size);    // inside the ImGui frame, above the game's UI
#pragma once

#include <string>

#include "engine/math/math.h"

struct ImDrawList;

namespace engine {
class World;
}

namespace render {

class UiFonts;

class AdOverlay {
 public:
  struct Options {
    /// The banner's ad unit; empty: no banner strip.
    std::string bannerAdUnit;
    /// The banner's height in units of the SDK canvas, and that canvas's reference resolution (its
    /// scale blends width and height equally).
    float bannerHeight = 150;
    engine::Vec2 referenceResolution{1080, 1920};
    // Texts in the player's language.
    std::string advertLabel = "Advert";
    std::string close = "Close";
    std::string closeIn = "Close in";
    std::string watchToEarn = "Watch to the end to earn the reward";
    std::string rewardEarned = "Reward earned!";
  };

  /// Window pixels, rows downwards.
  struct Rect {
    engine::Vec2 min;
    engine::Vec2 max;
    bool Contains(engine::Vec2 point) const {
      return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    engine::Vec2 Centre() const { return (min + max) * 0.5f; }
  };

  AdOverlay() = default;
  explicit AdOverlay(Options options) : options_(std::move(options)) {}

  /// A full-screen advert is on screen: the game below takes no pointer input.
  bool Covers(const engine::World& world) const;
  /// Answers the advert when the release falls on its close button (and the button is open). Returns
  /// whether the overlay took the release.
  bool Release(engine::World& world, engine::Vec2 windowPoint);
  /// A press on the banner strip while the banner is on screen: a banner click. Returns whether the strip
  /// took the press (the game below then gets none of it).
  bool PressBanner(engine::World& world, engine::Vec2 windowPoint);
  void Draw(engine::World& world, ImDrawList& list, const UiFonts& fonts, engine::Vec2 windowSize) const;

  /// Where the advert's card and its close button sit in a window of that size.
  static Rect Card(engine::Vec2 windowSize);
  static Rect CloseButton(engine::Vec2 windowSize);
  /// The banner strip's height in window pixels.
  float BannerHeight(engine::Vec2 windowSize) const;

 private:
  Options options_;
};

}  // namespace render

// Full-screen adverts in the window under a virtual X server: the player clicks through a rewarded video
// with the mouse, and the payout comes only for a video played to its end.
#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/services/ad_mediation.h"
#include "game/publisher_sdk/analytics_manager.h"
#include "game/publisher_sdk/gdpr_manager.h"
#include "game/publisher_sdk/publisher_world.h"
#include "render/ad_overlay.h"
#include "render/play_session.h"
#include "render/support/virtual_display.h"
#include "render/support/window_input.h"

namespace app {
namespace {

using game::testing::PublisherWorld;
using render::AdOverlay;
using render::testing::Click;

struct Outcome {
  std::optional<bool> paid;
  bool coveredWhileShown = false;
  float timeScaleWhileShown = -1;
  float timeScaleAfter = -1;
  bool gone = false;
  bool pausedUnderAdvert = true;
  int bannerClicks = 0;
};

void PressEscape() {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = SDLK_ESCAPE;
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// Asks for a rewarded video at frame 5 and clicks the overlay's close button at `clickFrame`.
Outcome ClickThroughRewarded(int clickFrame) {
  PublisherWorld world;
  world.mediation().settings().rewarded.playSeconds = 2;  // 120 frames
  world.Start();
  world.root().gdprManager->Answer(true);
  render::PlayOptions options;
  options.paced = false;
  options.frames = clickFrame + 10;
  options.adverts.bannerAdUnit = "banner-unit";
  Outcome outcome;
  int frame = 0;
  AdOverlay overlay;
  render::PlaySession* playing = nullptr;
  options.beforeFrame = [&](engine::World& w) {
    world.test().clock().Advance(world.test().frameTime());
    ++frame;
    // A click on the bottom strip is a click on the banner.
    if (frame == 3) Click({20, static_cast<float>(w.input().screenHeight()) - 5});
    if (frame == 5) {
      outcome.bannerClicks = world.root().analyticsManager->GetSession().bannerClicks;
      world.ads().ShowRewarded([&](bool rewarded) { outcome.paid = rewarded; });
    }
    // Escape over an advert: the pause menu would hand back a stale time scale once the advert ends.
    if (frame == clickFrame - 3) PressEscape();
    if (frame == clickFrame - 1) outcome.pausedUnderAdvert = playing->paused();
    if (frame == clickFrame) {
      outcome.coveredWhileShown = overlay.Covers(w);
      outcome.timeScaleWhileShown = w.time().timeScale();
      const engine::Vec2 window(static_cast<float>(w.input().screenWidth()),
                                static_cast<float>(w.input().screenHeight()));
      Click(AdOverlay::CloseButton(window).Centre());
    }
    if (frame == clickFrame + 5) {
      outcome.gone = world.mediation().activeFullScreenAd() == nullptr;
      outcome.timeScaleAfter = w.time().timeScale();
    }
  };
  render::PlaySession session(world.world(), std::move(options));
  playing = &session;
  EXPECT_EQ(session.Run().exitCode, 0);
  return outcome;
}

TEST(AdvertWindowTest, ARewardedVideoClickedThroughToItsEndPays) {
  REQUIRE_DISPLAY();
  const Outcome outcome = ClickThroughRewarded(5 + 130);
  EXPECT_TRUE(outcome.coveredWhileShown);
  EXPECT_EQ(outcome.timeScaleWhileShown, 0) << "the game waits under the advert";
  EXPECT_TRUE(outcome.gone);
  EXPECT_EQ(outcome.paid, true);
  EXPECT_EQ(outcome.timeScaleAfter, 1);
  EXPECT_FALSE(outcome.pausedUnderAdvert) << "no pause menu over an advert";
  EXPECT_EQ(outcome.bannerClicks, 1);
}

TEST(AdvertWindowTest, ClosingARewardedVideoEarlyForfeitsTheReward) {
  REQUIRE_DISPLAY();
  const Outcome outcome = ClickThroughRewarded(5 + 40);
  EXPECT_TRUE(outcome.gone);
  EXPECT_EQ(outcome.paid, false);
  EXPECT_EQ(outcome.timeScaleAfter, 1);
}

}  // namespace
}  // namespace app

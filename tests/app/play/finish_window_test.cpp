// A level played to its end in the window under a virtual X server: the built-in player plays, the finish
// screen opens, a synthetic mouse click on its reward button stops the needle, the rewarded video is
// clicked through to its end, and the extra coins land in the wallet.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "app/game_setup.h"
#include "app/play/ad_overlay_setup.h"
#include "engine/services/ad_mediation.h"
#include "engine/support/temp_dir.h"
#include "engine/testing/test_world.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_driver.h"
#include "game/autoplay/built_in_player.h"
#include "game/content/game_content.h"
#include "game/economy/player_wallet.h"
#include "game/framework/observer.h"
#include "game/ui/level_end/finish_panel.h"
#include "game/ui/level_end/reward_multiplier_panel.h"
#include "render/ad_overlay.h"
#include "render/play_session.h"
#include "render/screenshot.h"
#include "render/support/virtual_display.h"
#include "render/support/window_input.h"

namespace app {
namespace {

using engine::testing::TempDir;
using engine::testing::TestWorld;
using game::Templates::UI::RewardMultiplier::RewardMultiplierPanel;
using render::testing::Click;

engine::Vec2 WindowPoint(engine::World& world, const engine::Component& element) {
  const engine::Vec2 centre = engine::UiDriver::ScreenCentre(element);
  return {centre.x, static_cast<float>(world.input().screenHeight()) - centre.y};
}

int Coins(engine::World& world) {
  auto* wallet = world.FindObjectOfType<game::Templates::PlayerWallet>();
  return wallet ? wallet->GetCurrencyCurrentValue("Coin") : -1;
}

void Quit() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

TEST(FinishWindowTest, APlayedLevelEndsOnTheFinishScreenAndItsRewardButtonPaysIntoTheWallet) {
  REQUIRE_DISPLAY();
  TempDir dir;
  TestWorld test;
  std::shared_ptr<const game::GameContent> content = GameSetup::LoadContent({});
  GameSetup::Prepare(test.world(), content, dir.path() / "data");

  enum class Stage { Playing, Offer, Video, Paid, Done };
  Stage stage = Stage::Playing;
  game::BuiltInPlayer player;
  engine::Ref<RewardMultiplierPanel> offer;
  double nextAt = 0;
  int coinsBefore = -1, coinsPaid = -1, expectedExtra = -1, multiplier = 0;
  std::string extraText;

  render::PlayOptions options;
  options.paced = false;
  options.frames = 60 * 60;
  options.adverts = AdOverlaySetup::For(*content);
  options.screenshot = dir.path() / "finish.png";
  options.beforeFrame = [&](engine::World& world) {
    test.clock().Advance(test.frameTime());
    const double now = world.time().unscaledTime();
    engine::AdMediation& ads = world.System<engine::AdMediation>();
    switch (stage) {
      case Stage::Playing:
        // A short quota, so the level's end comes in seconds; the built-in player eats to it.
        if (auto* hub = world.FindObjectOfType<game::Observer>(); hub && !hub->IsGameLaunched)
          hub->enemyCountToWin = 3;
        player.Tick(world);
        // The finish screen's panel exists from the scene's start; the offer is on once the panel opened.
        if (auto* finish = world.FindObjectOfType<game::Templates::UI::FinishPanel>();
            finish && finish->opened()) {
          offer = finish->rewardMultiplierPanel;
          stage = Stage::Offer;
          nextAt = now + 1.0;  // the needle sweeps a while
          coinsBefore = Coins(world);
        }
        break;
      case Stage::Offer:
        if (now >= nextAt && offer) {
          Click(WindowPoint(world, *offer->getRewardButton));
          stage = Stage::Video;
        }
        break;
      case Stage::Video:
        if (const engine::ActiveFullScreenAd* ad = ads.activeFullScreenAd()) {
          if (multiplier == 0 && offer) {
            multiplier = offer->CurrentMultiplierValue();
            expectedExtra = offer->ExtraCoins(multiplier);
            extraText = offer->coinsText->text();
          }
          if (now >= ad->endsAtRealTime() + 0.1) {
            const engine::Vec2 window(static_cast<float>(world.input().screenWidth()),
                                      static_cast<float>(world.input().screenHeight()));
            Click(render::AdOverlay::CloseButton(window).Centre());
            stage = Stage::Paid;
            nextAt = now + 0.6;
          }
        }
        break;
      case Stage::Paid:
        // Shortly after the payout, with the coins in flight: the last frame is the screenshot.
        if (now >= nextAt) {
          coinsPaid = Coins(world);
          stage = Stage::Done;
          Quit();
        }
        break;
      case Stage::Done:
        break;
    }
  };
  render::PlaySession session(test.world(), std::move(options));
  test.LoadScene(GameSetup::LaunchScene());
  render::PlayResult result = session.Run();
  ASSERT_EQ(result.exitCode, 0);
  ASSERT_EQ(stage, Stage::Done) << "the try ended and the offer was answered within " << result.frames
                                << " frames";
  ASSERT_GE(multiplier, 2);
  EXPECT_GT(expectedExtra, 0) << "a won first level has people eaten";
  EXPECT_EQ(extraText, "+" + std::to_string(expectedExtra));
  EXPECT_EQ(coinsPaid, coinsBefore + expectedExtra);

  std::optional<render::PixelImage> image = render::Screenshot::ReadPng(dir.path() / "finish.png");
  ASSERT_TRUE(image);
  // The gauge's x5 zone, just either side of straight up (the needle may cover one side).
  auto greenAt = [&](int x, int y) {
    const size_t at =
        (static_cast<size_t>(y) * static_cast<size_t>(image->width) + static_cast<size_t>(x)) * 4;
    const int r = image->rgba[at], g = image->rgba[at + 1], b = image->rgba[at + 2];
    return g > r + 60 && g > b + 60;
  };
  EXPECT_TRUE(greenAt(270 - 25, 558) || greenAt(270 + 25, 558)) << "the multiplier gauge is drawn";
}

}  // namespace
}  // namespace app

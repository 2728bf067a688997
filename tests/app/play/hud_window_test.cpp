// The level's screens in a phone-sized window under a virtual X server, tall (720 x 1280) and wide
// (1280 x 720): before play (and in the skin shop), during play, and on the finish screen after a win and
// after a loss. During play the HUD's panels keep out of the middle of the screen, out of the pause button's
// corner and out of each other, with the level number shown; on every screen each button is big enough for a
// thumb and clear of the advert banner's strip.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/testing/test_world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "game/content/game_content.h"
#include "game/framework/observer.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/launch_scene.h"
#include "game/scenes/level_end_builder.h"
#include "game/ui/hud/level_progress_bar.h"
#include "game/ui/level_end/finish_panel.h"
#include "render/ad_overlay.h"
#include "render/pause_menu.h"
#include "render/play_session.h"
#include "render/support/virtual_display.h"

namespace app {
namespace {

using engine::UiRect;
using engine::Vec2;
using engine::testing::TestWorld;

bool Overlap(const UiRect& a, const UiRect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

std::string Describe(const UiRect& r) {
  return "(" + std::to_string(static_cast<int>(r.min.x)) + "," + std::to_string(static_cast<int>(r.min.y)) +
         ")-(" + std::to_string(static_cast<int>(r.max.x)) + "," + std::to_string(static_cast<int>(r.max.y)) +
         ")";
}

// The object right under the HUD canvas that holds `transform`: the panel it belongs to.
const engine::Transform* PanelOf(const engine::Transform& transform, const engine::Transform& canvas) {
  const engine::Transform* at = &transform;
  while (at->parent() && at->parent() != &canvas)
    at = at->parent();
  return at->parent() == &canvas ? at : nullptr;
}

// What the player sees of the HUD now: per panel, the screen bounds of its visible images and texts.
// The "+1"s and the coins in flight are left out (they play at the mouth and across the screen by
// design), as is the hit flash along the screen's edges.
std::map<std::string, UiRect> VisiblePanels(engine::World& world) {
  std::map<std::string, UiRect> panels;
  for (engine::Graphic* graphic : world.FindObjectsOfType<engine::Graphic>()) {
    if (!graphic->isActiveAndEnabled() || graphic->displayColor().a < 0.01f) continue;
    if (auto* text = dynamic_cast<engine::Text*>(graphic); text && text->text().empty()) continue;
    const engine::Canvas* canvas = engine::Canvas::RootCanvasOf(graphic->transform());
    if (!canvas || canvas->gameObject().name() != "HUD") continue;
    const engine::Transform* panel = PanelOf(graphic->transform(), canvas->transform());
    auto* rect = graphic->GetComponent<engine::RectTransform>();
    if (!panel || !rect || graphic->gameObject().name() == "CoinUI") continue;
    const std::string& name = panel->gameObject().name();
    if (name == "EatPopups" || name == "HitFlash" || name == "CoinAnimator") continue;
    const UiRect bounds = rect->ScreenRect();
    auto [entry, fresh] = panels.try_emplace(name, bounds);
    if (!fresh)
      entry->second = {glm::min(entry->second.min, bounds.min), glm::max(entry->second.max, bounds.max)};
  }
  return panels;
}

// The screen bounds of every button that can be pressed now (only those under the object named `under`
// when given: the upgrade cards stay pressable while slid away under the skin shop).
std::map<std::string, UiRect> PressableButtons(engine::World& world, const std::string& under = "") {
  std::map<std::string, UiRect> buttons;
  for (engine::Button* button : world.FindObjectsOfType<engine::Button>()) {
    if (!button->IsInteractable()) continue;
    if (!under.empty()) {
      const engine::Transform* at = &button->transform();
      while (at && at->gameObject().name() != under)
        at = at->parent();
      if (!at) continue;
    }
    if (auto* rect = button->GetComponent<engine::RectTransform>())
      buttons[button->gameObject().name()] = rect->ScreenRect();
  }
  return buttons;
}

enum class Ending { Win, Lose };

// One visit to the first level in a window of `size`: what is seen before play, a second into play, and
// on the finish screen once its last button has appeared.
struct Visit {
  std::map<std::string, UiRect> prePlayButtons, shopButtons, playPanels, finishButtons;
  std::string levelNumber;
  bool finished = false;
};

Visit PlayFirstLevel(Vec2 size, Ending ending) {
  TestWorld test;
  auto content = std::make_shared<const game::GameContent>(
      game::GameContent::Load(game::GameContent::BuiltInDirectory()));
  game::GameScenes::Register(test.world().scenes(), content);
  render::PlayOptions options;
  options.window.width = static_cast<int>(size.x);
  options.window.height = static_cast<int>(size.y);
  options.paced = false;
  options.frames = 60 * 8;
  Visit visit;
  int frame = 0;
  double finishOpenedAt = -1;
  options.beforeFrame = [&](engine::World& world) {
    test.clock().Advance(test.frameTime());
    ++frame;
    auto* hub = world.FindObjectOfType<game::Observer>();
    if (!hub) return;
    engine::UiDriver ui(world);
    // Before play: the screen as it opens, then the skin shop opened from it and closed again.
    if (frame == 5) {
      visit.prePlayButtons = PressableButtons(world);
      engine::Button* shop = ui.Find<engine::Button>("SkinShopButton");
      ASSERT_NE(shop, nullptr);
      shop->Click();
    }
    // Once the shop's panel has slid in.
    if (frame == 45) {
      visit.shopButtons = PressableButtons(world, "SkinShop");
      engine::Button* close = ui.Find<engine::Button>("SkinShopClose");
      ASSERT_NE(close, nullptr);
      close->Click();
    }
    if (frame == 50) {
      engine::Button* start = ui.Find<engine::Button>("StartButton");
      ASSERT_NE(start, nullptr);
      start->Click();
    }
    if (frame == 110) {
      visit.playPanels = VisiblePanels(world);
      if (auto* level = world.FindObjectOfType<game::LevelProgressBar>(); level && level->levelNumber)
        visit.levelNumber = level->levelNumber->text();
      ending == Ending::Win ? hub->CallOnWinLevel() : hub->CallOnLoseLevel();
    }
    auto* finish = world.FindObjectOfType<game::Templates::UI::FinishPanel>();
    const double now = world.time().unscaledTime();
    if (finish && finish->opened() && finishOpenedAt < 0) finishOpenedAt = now;
    // The decline button comes a while after the panel.
    if (finishOpenedAt >= 0 && !visit.finished &&
        now > finishOpenedAt + game::LevelEndBuilder::kShowNoThanksDelay + 0.5) {
      visit.finishButtons = PressableButtons(world);
      visit.finished = true;
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
  };
  render::PlaySession session(test.world(), options);
  test.LoadScene(std::string(game::LaunchScene::kName));
  EXPECT_EQ(session.Run().exitCode, 0);
  return visit;
}

// Thumb-sized and on the screen above the advert banner's strip; `what` names the screen in failures.
void ExpectPressable(const std::map<std::string, UiRect>& buttons, Vec2 size, const std::string& what) {
  EXPECT_FALSE(buttons.empty()) << what << ": no button to press";
  render::AdOverlay::Options banner;
  banner.bannerAdUnit = "banner";
  const UiRect screen{{0, render::AdOverlay(banner).BannerHeight(size)}, size};
  for (const auto& [name, rect] : buttons) {
    SCOPED_TRACE(what + ": " + name + " " + Describe(rect));
    EXPECT_GE(rect.height(), render::PauseMenu::kMinTouchSize);
    EXPECT_GE(rect.width(), render::PauseMenu::kMinTouchSize);
    EXPECT_TRUE(screen.Contains(rect.min) && screen.Contains(rect.max))
        << "off the screen or under the banner " << Describe(screen);
  }
  // A thumb must know which button it presses.
  for (auto a = buttons.begin(); a != buttons.end(); ++a) {
    for (auto b = std::next(a); b != buttons.end(); ++b)
      EXPECT_FALSE(Overlap(a->second, b->second)) << what << ": " << a->first << " " << Describe(a->second)
                                                  << " over " << b->first << " " << Describe(b->second);
  }
}

TEST(HudWindowTest, TheHudKeepsOutOfTheMiddleAndEveryScreenIsForAThumbTallAndWide) {
  REQUIRE_DISPLAY();
  struct Case {
    Vec2 size;
    Ending ending;
  };
  const Case cases[] = {{{720, 1280}, Ending::Win}, {{1280, 720}, Ending::Lose}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.size.x << " x " << c.size.y);
    const Visit visit = PlayFirstLevel(c.size, c.ending);

    // The play area: the middle 60 % across and half the height, where the creature and the people near
    // it are seen.
    const UiRect middle{c.size * Vec2(0.2f, 0.25f), c.size * Vec2(0.8f, 0.75f)};
    const UiRect screen{{0, 0}, c.size};
    // The pause button in the window's top-left corner, turned into the UI's bottom-up pixels.
    const render::PauseMenu::Box pause = render::PauseMenu::LayoutFor(c.size).pauseButton;
    const UiRect pauseRect{{pause.min.x, c.size.y - pause.max.y}, {pause.max.x, c.size.y - pause.min.y}};
    for (const char* shown : {"HealthBar", "EnemiesView", "LevelNumber", "LevelRoad", "CoinCounter"})
      EXPECT_TRUE(visit.playPanels.contains(shown)) << shown << " is not seen in play";
    for (auto a = visit.playPanels.begin(); a != visit.playPanels.end(); ++a) {
      SCOPED_TRACE(a->first + " " + Describe(a->second));
      EXPECT_FALSE(Overlap(a->second, middle)) << "in the play area " << Describe(middle);
      EXPECT_FALSE(Overlap(a->second, pauseRect)) << "under the pause button";
      EXPECT_TRUE(screen.Contains(a->second.min) && screen.Contains(a->second.max)) << "off the screen";
      for (auto b = std::next(a); b != visit.playPanels.end(); ++b)
        EXPECT_FALSE(Overlap(a->second, b->second)) << "over " << b->first << " " << Describe(b->second);
    }
    EXPECT_EQ(visit.levelNumber, "1");

    ExpectPressable(visit.prePlayButtons, c.size, "before play");
    EXPECT_TRUE(visit.prePlayButtons.contains("StartButton"));
    ExpectPressable(visit.shopButtons, c.size, "skin shop");
    EXPECT_TRUE(visit.shopButtons.contains("SkinShopClose"));
    ASSERT_TRUE(visit.finished) << "the finish screen did not open";
    ExpectPressable(visit.finishButtons, c.size, "finish screen");
  }
}

}  // namespace
}  // namespace app

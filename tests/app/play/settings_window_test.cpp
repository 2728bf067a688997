// The settings screen in the window under a virtual X server: a click on the pre-play screen's settings
// button opens it, choosing French there turns the HUD's texts French at once, and two clicks on the
// version line open the debug window, which takes the game's identifier typed on the keyboard.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "app/game_setup.h"
#include "engine/testing/test_world.h"
#include "engine/ui/button.h"
#include "engine/ui/debug_gui_system.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "game/content/game_content.h"
#include "game/publisher_sdk/gdpr_manager.h"
#include "game/publisher_sdk/qv_data_manager.h"
#include "game/publisher_sdk/qv_manager.h"
#include "game/publisher_sdk/setting_manager.h"
#include "game/scenes/settings_button_builder.h"
#include "render/play_session.h"
#include "render/support/virtual_display.h"
#include "render/support/window_input.h"

namespace app {
namespace {

using engine::testing::TestWorld;
using game::Quorvel::Tessel::QVManager;
using render::testing::Click;

// The UI driver measures y up from the bottom of the screen, while a synthetic click takes window
// pixels measured down from the top, so y is flipped: in a window 960 high, a centre at y 200 is
// clicked at y 760.
engine::Vec2 WindowPoint(engine::World& world, const engine::Component& element) {
  const engine::Vec2 centre = engine::UiDriver::ScreenCentre(element);
  return {centre.x, static_cast<float>(world.input().screenHeight()) - centre.y};
}

// Sends the whole string as one text event rather than key by key. A failed assertion here leaves
// only this helper, and the frames go on.
void TypeText(const char* text) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  // The event starts zeroed and the copy stops one byte short, so the text stays terminated;
  // anything longer than the event's buffer is cut.
  std::strncpy(event.text.text, text, sizeof(event.text.text) - 1);
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// Gives an empty string when the button or its label is not there, so the comparison at the end
// fails instead of a null pointer being read.
std::string StartText(engine::World& world) {
  engine::GameObject* start = engine::UiDriver(world).FindObject("StartButton");
  auto* label = start ? start->GetComponentInChildren<engine::Text>() : nullptr;
  return label ? label->text() : "";
}

TEST(SettingsWindowTest, FrenchChosenInTheSettingsScreenShowsOnTheHudAndTheDebugWindowTakesTyping) {
  REQUIRE_DISPLAY();
  TestWorld test;
  std::shared_ptr<const game::GameContent> content = GameSetup::LoadContent({});
  GameSetup::Prepare(test.world(), content, {});
  const std::string gameId = content->publisher.config->gameQvId;

  // Filled in by the frame callback and checked once the run is over.
  std::string before, after;
  bool settingsOpened = false, debugOpened = false;
  int frame = 0;
  render::PlayOptions options;
  options.paced = false;
  options.frames = 70;
  options.beforeFrame = [&](engine::World& world) {
    test.clock().Advance(test.frameTime());
    ++frame;
    QVManager& root = QVManager::Instance();
    game::Quorvel::Tessel::SettingManager& settings = *root.settingManager;
    engine::UiDriver ui(world);
    auto& gui = world.System<engine::DebugGuiSystem>();
    if (frame == 3) root.gdprManager->Answer(true);
    if (frame == 6) {
      before = StartText(world);
      auto* open = ui.Find<engine::Button>(game::SettingsButtonBuilder::kName);
      ASSERT_NE(open, nullptr);
      Click(WindowPoint(world, *open));
    }
    // Steps lie at least four frames apart, so that a pushed click is handled and the screen has
    // changed before the next step relies on it.
    if (frame == 10) {
      settingsOpened = settings.IsShown();
      Click(WindowPoint(world, *settings.bLang));
    }
    if (frame == 14) {
      // Picked by language code, not by place in the list. Without a match nothing is clicked, and
      // the French text expected below does not appear.
      for (const auto& selector : settings.langSelectors) {
        if (selector->lang() == "FR") Click(WindowPoint(world, *selector->bLang));
      }
    }
    if (frame == 18) after = StartText(world);
    // Two clicks a few frames apart on the version line.
    if (frame == 20 || frame == 24) Click(WindowPoint(world, *settings.bVersion));
    if (frame == 30) {
      debugOpened = settings.debugWindow->gameObject().activeSelf();
      // These rectangles already count y from the top, so their middle is clicked without the flip
      // that WindowPoint does.
      for (const engine::GuiWidget& widget : gui.widgets()) {
        if (widget.kind == engine::GuiWidgetKind::TextField)
          Click({widget.rect.x + widget.rect.width / 2, widget.rect.y + widget.rect.height / 2});
      }
    }
    // Typed only after the click at frame 30 has reached the text field.
    if (frame == 34) TypeText(gameId.c_str());
    if (frame == 38) {
      for (const engine::GuiWidget* ok : gui.Find("OK"))
        Click({ok->rect.x + ok->rect.width / 2, ok->rect.y + ok->rect.height / 2});
    }
  };
  render::PlaySession session(test.world(), options);
  test.LoadScene(GameSetup::LaunchScene());
  EXPECT_EQ(session.Run().exitCode, 0);
  EXPECT_TRUE(settingsOpened);
  EXPECT_EQ(before, "TAP TO START");
  EXPECT_EQ(after, "TOUCHE POUR JOUER");
  EXPECT_TRUE(debugOpened);
  EXPECT_TRUE(QVManager::Instance().dataManager->GetDebugWindowOpened())
      << "the typed identifier unlocked it";
}

}  // namespace
}  // namespace app

/*
 * Checks the parts of a level's HUD against the events of the Observer hub: raising OnStartGame
 * shows them, and raising OnEat moves the counter, the end bar and the stages. The fixture builds
 * one hub with a quota of 20 and wires every view to it by hand, so the tests only raise events,
 * step frames and read texts, fills and positions. The stage tests build their own small worlds,
 * because they need other quotas and a stage stored in the preferences. Many checks depend on how
 * many frames have passed since the event.
 */
#include <gtest/gtest.h>

#include "engine/testing/test_world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/framework/delay_handler.h"
#include "game/framework/observer.h"
#include "game/ui/hud/enemies_left_view.h"
#include "game/ui/hud/level_progression_bar.h"
#include "game/ui/hud/stage_progression.h"
#include "game/ui/hud/tap_mini_game.h"
#include "game/ui/hud/ui_elements_hider.h"

namespace game {
namespace {

using engine::GameObject;
using engine::testing::TestWorld;

// A level's HUD: hub, delays, counter, end bar, panels and the tap overlay.
class HudTest : public ::testing::Test {
 protected:
  // These pointers have to stay above test, whose constructor runs the builder that sets them;
  // declared below it, they would be initialised afterwards and be null again.
  engine::Text* leftText = nullptr;
  engine::Image* leftBar = nullptr;
  engine::Text* percent = nullptr;
  LevelProgressionBar* endBar = nullptr;
  UIElementsHider* hider = nullptr;
  TapMiniGame* tapGame = nullptr;
  engine::Button* tapButton = nullptr;
  int taps = 0;

  TestWorld test{[this](engine::World& world) {
    world.CreateObject("Hub").AddComponent<Observer>().enemyCountToWin = 20;
    world.CreateObject("Delays").AddComponent<DelayHandler>();

    GameObject& counter = world.CreateObject("EnemiesView");
    auto& view = counter.AddComponent<EnemiesLeftView>();
    leftText = &world.CreateObject("Text", &counter.transform()).AddComponent<engine::Text>();
    leftBar = &world.CreateObject("Bar", &counter.transform()).AddComponent<engine::Image>();
    view.enemiesLeftText = leftText;
    view.fillImage = leftBar;

    GameObject& end = world.CreateObject("EndBar");
    endBar = &end.AddComponent<LevelProgressionBar>();
    percent = &world.CreateObject("Percent", &end.transform()).AddComponent<engine::Text>();
    endBar->percentText = percent;
    endBar->fillImage = &world.CreateObject("Fill", &end.transform()).AddComponent<engine::Image>();

    hider = &world.CreateObject("Hider").AddComponent<UIElementsHider>();
    hider->healthView = world.CreateObject("HealthView");
    hider->enemiesView = counter;
    hider->joystick = world.CreateObject("Joystick");
    hider->skinShop = world.CreateObject("SkinShop");
    GameObject& panel = world.CreateObject("UpgradePanel");
    // The height of 200 is the place the panel has to return to after sliding away.
    panel.transform().SetPosition({270, 200, 0});
    hider->upgradeButtonsHolder = panel.transform();
    // Shorter than the 0.3 s the sliding test steps, so each slide has ended when it is checked.
    hider->animationTime = 0.2f;

    GameObject& overlay = world.CreateObject("TapMiniGame");
    tapGame = &overlay.AddComponent<TapMiniGame>();
    tapButton = &world.CreateObject("TapButton", &overlay.transform()).AddComponent<engine::Button>();
    tapGame->button = tapButton;
    tapGame->fingerTransform = world.CreateObject("Finger", &overlay.transform()).transform();
    tapGame->OnTap.Add([this] { ++taps; });
  }};

  // Raises the events without stepping a frame, so a whole batch is counted before a delayed view
  // refreshes.
  void Eat(int count) {
    for (int i = 0; i < count; ++i)
      Observer::Instance().OnEat.Raise();
  }
};

TEST_F(HudTest, TheCounterShowsWhatIsLeftAfterTheHubCounted) {
  Observer::Instance().OnStartGame.Raise();
  test.Step(2);
  EXPECT_EQ(leftText->text(), "Enemies left: 20");
  Eat(7);
  EXPECT_EQ(leftText->text(), "Enemies left: 20") << "the refresh waits 0.01 s";
  // By now the 0.01 s have passed: 20 - 7 = 13 are left, and the bar shows 13 / 20 = 0.65.
  test.Step(2);
  EXPECT_EQ(leftText->text(), "Enemies left: 13");
  EXPECT_FLOAT_EQ(leftBar->fillAmount(), 0.65f);
  // 37 eaten in total against a quota of 20 would give -17.
  Eat(30);
  test.Step(2);
  EXPECT_EQ(leftText->text(), "Enemies left: 0") << "never below zero";
}

TEST_F(HudTest, TheEndBarCountsUpOnePercentPerFrameToTheShareReached) {
  test.Step();
  EXPECT_EQ(percent->text(), "0%");
  Eat(5);  // a quarter of 20
  // StartCount shows the first percent at once and the frames add the others: 5 of 20 is 25%,
  // reached well within the 30 frames. The tolerance of 0.011 allows for one percent more or less.
  endBar->StartCount();
  EXPECT_EQ(percent->text(), "1%");
  test.Step(30);
  EXPECT_NEAR(endBar->fillImage->fillAmount(), 0.25f, 0.011f);

  Eat(25);  // 30 of 20: capped at the whole bar
  endBar->StartCount();
  // Enough frames for a full count to 100 at one percent per frame.
  test.Step(120);
  EXPECT_NEAR(endBar->fillImage->fillAmount(), 1.0f, 0.011f);
}

TEST_F(HudTest, TheHudAppearsWhenTheTryStartsAndPanelsSlideBackExactly) {
  test.Step();
  EXPECT_FALSE(hider->healthView->activeSelf());
  EXPECT_FALSE(hider->enemiesView->activeSelf());
  EXPECT_FALSE(hider->joystick->activeSelf());
  Observer::Instance().OnStartGame.Raise();
  EXPECT_TRUE(hider->healthView->activeSelf());
  EXPECT_TRUE(hider->joystick->activeSelf());
  EXPECT_FALSE(hider->skinShop->activeSelf());

  // The panel slides 1000 units down, from 200 to -800, and must come back to 200 without
  // drifting.
  hider->HideUpgradeButtons();
  test.StepSeconds(0.3);
  EXPECT_FLOAT_EQ(hider->upgradeButtonsHolder->position().y, -800);
  hider->ShowUpgradeButtons();
  test.StepSeconds(0.3);
  EXPECT_FLOAT_EQ(hider->upgradeButtonsHolder->position().y, 200);
}

TEST_F(HudTest, AfterASecondActivationEachTapRaisesOnTapTwice) {
  test.Step();
  EXPECT_FALSE(tapGame->gameObject().activeSelf()) << "hidden until a helicopter comes";
  // The overlay was active when the scene was built and had hidden itself by the end of the first
  // frame, so this is its second activation.
  tapGame->gameObject().SetActive(true);
  tapGame->Activate();
  tapButton->Click();
  EXPECT_EQ(taps, 2);
}

// The quotas are 10, 15 and 20. Stage 0 is won at 9 eaten but not at 8; stage 2 is won at 19, and
// being the last it goes back to stage 0.
TEST(StageProgressionTest, StagesAdvanceAtOneBelowTheQuotaAndWrap) {
  struct Case {
    int storedStage;
    int eaten;
    int expectedStage;
    // Null where no log line is expected.
    const char* line;
    bool won;
  };
  const Case cases[] = {
      {0, 9, 1, "Next stage", true},
      {0, 8, 0, nullptr, false},
      {2, 19, 0, "Reset", true},
      {7, 9, 1, "Next stage", true},  // a stage stored beyond the list plays as stage 0
  };
  for (const Case& c : cases) {
    TestWorld test([](engine::World& world) {
      // A quota of 1000 keeps the hub from declaring a win itself, so a raised OnWinLevel can only
      // come from the stages.
      world.CreateObject("Hub").AddComponent<Observer>().enemyCountToWin = 1000;
      world.CreateObject("Stages").AddComponent<StageProgression>().eatCountToNextStage = {10, 15, 20};
    });
    // Stored before the first frame, so the stages start from it.
    test.prefs().SetInt("PrefsCurrentStage", c.storedStage);
    bool won = false;
    Observer& hub = Observer::Instance();
    hub.OnWinLevel.Add([&] { won = true; });
    test.Step();
    hub.OnStartGame.Raise();
    for (int i = 0; i < c.eaten; ++i)
      hub.OnEat.Raise();
    StageProgression& stages = StageProgression::Instance();
    stages.CheckProgress();
    // Without a win the stored stage has to stay as it was.
    EXPECT_EQ(test.prefs().GetInt("PrefsCurrentStage"), c.won ? c.expectedStage : c.storedStage)
        << c.storedStage;
    EXPECT_EQ(won, c.won) << c.storedStage;
    if (c.line) {
      EXPECT_EQ(test.log().Count(c.line), 1) << c.storedStage;
    }
    EXPECT_EQ(stages.IsLastStage, c.line && std::string(c.line) == "Reset");
    // The sum of the three quotas, 10 + 15 + 20, whatever the current stage.
    EXPECT_EQ(stages.GetEatCountToWin(), 45);
  }
}

TEST(StageProgressionTest, AlreadyEatenSumsTheStagesBefore) {
  TestWorld test([](engine::World& world) {
    world.CreateObject("Stages").AddComponent<StageProgression>().eatCountToNextStage = {10, 15, 20};
  });
  // Stage 2 has 10 + 15 = 25 behind it and 20 of its own. The preference is set after the world is
  // built and no frame is stepped, so both calls have to read it when asked.
  test.prefs().SetInt("PrefsCurrentStage", 2);
  EXPECT_EQ(StageProgression::Instance().GetAlreadyEatenCount(), 25);
  EXPECT_EQ(StageProgression::Instance().EatCountToNextStage(), 20);
}

}  // namespace
}  // namespace game

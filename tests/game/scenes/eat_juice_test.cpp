// What an eat looks like in a level scene built from the shipped content: a "+1" at the mouth's place on
// the screen that rises, fades and goes; a burst of particles at the mouth; the coin counter swelling
// when the flying coin lands, not when the coin is credited. And the HUD's layout following the screen's
// shape.
#include "game/ui/hud/eat_juice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/effects/particle_system.h"
#include "engine/graphics/camera.h"
#include "engine/testing/test_world.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "game/creature/tentacles_manager.h"
#include "game/economy/currency_viewer.h"
#include "game/economy/player_wallet.h"
#include "game/framework/observer.h"
#include "game/framework/start_on_click.h"
#include "game/scenes/game_scenes.h"
#include "game/shared/particle_emitter.h"
#include "game/ui/hud/hud_layout.h"
#include "shipped_content.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;
using engine::testing::TestWorld;

// The first level with two civilians placed right in front of the creature and no spawners.
std::shared_ptr<const GameContent> SnackContent() {
  // The level goes into a copy because the shipped content is shared and const; changing it in
  // place would leak into other tests.
  auto content = std::make_shared<GameContent>(*testing::ShippedContent());
  LevelContent level = content->levels[0];
  level.sceneName = "Snack";
  level.pools = {"Civilian"};
  // With both spawner lists empty, the two placed civilians are the level's only enemies, so the
  // first eat comes from a known spot.
  level.startSpawners.clear();
  level.enemySpawners.clear();
  const Vec3 at = level.creature.position;
  // The pair mirrors around the creature, 0.8 to either side and 2.2 ahead, which puts each at
  // about 2.34 units (the root of 0.64 + 4.84).
  level.placed = {{"Civilian", at + Vec3(0.8f, 0, 2.2f), 0}, {"Civilian", at + Vec3(-0.8f, 0, 2.2f), 0}};
  content->levels.push_back(level);
  // Copying GameContent copies only the pointer to its queue, so the queue needs a copy of its own
  // before the new entry goes in.
  auto queue = std::make_shared<LevelsQueue>(*content->queue);
  queue->levels.push_back({"Snack", true});
  content->queue = queue;
  return content;
}

class EatJuiceTest : public ::testing::Test {
 protected:
  // The screen size is set before the scene loads, so the HUD is first laid out in the tall shape
  // the tests expect. A failed ASSERT here keeps the test body from running, so the bodies use
  // juice without checking it.
  void SetUp() override {
    GameScenes::Register(test.world().scenes(), content);
    test.world().input().SetScreenSize(720, 1280);
    test.LoadScene("Snack");
    test.Step(2);
    juice = test.world().FindObjectOfType<EatJuice>();
    ASSERT_NE(juice, nullptr);
  }

  // Taps the real start button instead of setting the launched flag, so a try begins here the way
  // it does for a player.
  void Start() {
    auto* start = test.world().FindObjectOfType<StartOnClick>();
    ASSERT_NE(start, nullptr);
    engine::UiDriver(test.world()).Tap(*start->GetComponent<engine::Button>());
    test.Step(2);
    ASSERT_TRUE(Observer::Instance().IsGameLaunched);
  }

  // The pointers are borrowed from juice->popups. They stay usable after a popup hides, which lets
  // a test keep one and later check that it was switched off.
  std::vector<engine::Text*> Shown() const {
    std::vector<engine::Text*> shown;
    for (const auto& popup : juice->popups)
      if (popup && popup->gameObject().activeInHierarchy()) shown.push_back(popup.get());
    return shown;
  }

  // Projects with the same 720 by 1280 that SetUp gives the input; the two must change together.
  // When the camera yields no point, the result is (-1, -1), just outside the screen.
  Vec2 MouthOnScreen() {
    std::optional<Vec2> at =
        engine::Camera::Main(test.world())->WorldToScreenPoint(juice->mouth->position(), {720, 1280});
    return at.value_or(Vec2(-1));
  }

  // Declared before the world, so it is built first and destroyed after it.
  std::shared_ptr<const GameContent> content = SnackContent();
  TestWorld test;
  EatJuice* juice = nullptr;
};

TEST_F(EatJuiceTest, AnEatPopsAPlusOneAtTheMouthThatRisesFadesAndGoesAndBurstsParticlesThere) {
  EXPECT_TRUE(Shown().empty()) << "nothing before an eat";
  Start();
  int eats = 0;
  Observer::Instance().OnEat.Add([&eats] { ++eats; });
  ASSERT_TRUE(test.StepUntil([&] { return eats > 0; }, 4)) << "the creature ate nobody";
  // The mouth is read in the frame of the eat, before the next step can move it away from where
  // the popup was placed.
  const Vec2 mouth = MouthOnScreen();
  test.Step();

  std::vector<engine::Text*> shown = Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->text(), "+1");
  // A copy of the position, since the popup keeps moving and the later check measures its rise
  // from here.
  const Vec3 start = shown[0]->transform().position();
  EXPECT_NEAR(start.x, mouth.x, 2);
  // A frame into its rise.
  EXPECT_GE(start.y, mouth.y - 1);
  EXPECT_LT(start.y, mouth.y + 15);
  auto* burst = juice->burst->particle.get();
  ASSERT_NE(burst, nullptr);
  EXPECT_GT(burst->particleCount(), 0);
  // Particle positions are converted to world space before they are compared with the mouth; the
  // 1.5 units leave room for the burst's first frame of flight.
  for (const engine::Particle& particle : burst->particles())
    EXPECT_LT(engine::math::Distance(burst->WorldPosition(particle), juice->mouth->position()), 1.5f);

  // Half the popup's life, then 0.6 of it more, makes 1.1 lifetimes: the first check sees it in
  // mid-air, the second just after its end.
  test.StepSeconds(juice->popupTime * 0.5);
  EXPECT_GT(shown[0]->transform().position().y, start.y + 40) << "floats up";
  EXPECT_LT(shown[0]->displayColor().a, 1) << "fades";
  test.StepSeconds(juice->popupTime * 0.6);
  EXPECT_FALSE(shown[0]->gameObject().activeSelf()) << "gone once faded";
}

TEST_F(EatJuiceTest, QuickEatsShowSeveralPlusOnesAndTheOldestIsTakenAgainWhenAllAreUp) {
  // At least two popups are needed, because the end of the test compares the first with the
  // second.
  const size_t count = juice->popups.size();
  ASSERT_GE(count, 2u);
  // One pop more than there are popups. With three, pops 0 to 2 fill popups 0 to 2 and pop 3 has
  // to take popup 0 again. The step after each pop gives the earlier ones a head start in height.
  for (size_t i = 0; i < count + 1; ++i) {
    juice->PopAtMouth();
    test.Step();
  }
  EXPECT_EQ(Shown().size(), count);
  // The first one was taken again last: it is back at the mouth, fully seen, below the others.
  engine::Text& again = *juice->popups[0];
  EXPECT_GT(again.displayColor().a, 0.99f);
  // Screen y grows upwards. The reused popup has risen for one step and popups[1] for count steps,
  // so the reused one must be lower.
  EXPECT_LT(again.transform().position().y, juice->popups[1]->transform().position().y);
}

TEST_F(EatJuiceTest, OnceTheTryHasEndedEatsPopNothingOverTheFinishScreen) {
  Start();
  juice->PopAtMouth();
  test.Step();
  ASSERT_EQ(Shown().size(), 1u);
  Observer::Instance().CallOnWinLevel();
  test.Step();
  EXPECT_TRUE(Shown().empty()) << "the one in the air goes with the try";
  // Raised by hand, so the listeners hear an eat after the end of the try without the creature
  // having to catch anyone.
  Observer::Instance().OnEat.Raise();
  test.Step();
  EXPECT_TRUE(Shown().empty());
}

TEST_F(EatJuiceTest, TheCoinCounterSwellsWhenTheFlyingCoinLandsAndSettlesBack) {
  Start();
  auto& counter = CurrencyViewer::Instance().transform();
  const int coins = Templates::PlayerWallet::Instance().GetCurrencyCurrentValue("Coin");
  ASSERT_TRUE(test.StepUntil(
      [&] { return Templates::PlayerWallet::Instance().GetCurrencyCurrentValue("Coin") > coins; }, 4));
  // StepUntil stops at the first frame in which the wallet has grown. A scale of exactly 1 there
  // shows that the credit alone does not start the swelling.
  EXPECT_FLOAT_EQ(counter.localScale().x, 1) << "the coin is credited before it lands";
  float peak = 1;
  // The largest scale over 90 frames is kept, because the swelling is brief and one sample could
  // miss it.
  for (int frame = 0; frame < 90; ++frame) {
    test.Step();
    peak = std::max(peak, counter.localScale().x);
  }
  EXPECT_GT(peak, 1.05f);
  test.StepSeconds(1.5);
  EXPECT_NEAR(counter.localScale().x, 1, 1e-4f);
  // Exact equality holds only if both axes are scaled alike.
  EXPECT_EQ(counter.localScale().x, counter.localScale().y);
}

TEST_F(EatJuiceTest, TheHudTakesOneRowOnAWideScreenAndRowsOnATallOne) {
  auto* layout = test.world().FindObjectOfType<HudLayout>();
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->shape(), HudLayout::Shape::Tall);
  auto* health = engine::UiDriver(test.world()).FindObject("HealthBar", true);
  auto* counter = engine::UiDriver(test.world()).FindObject("EnemiesView", true);
  ASSERT_TRUE(health && counter);
  // Compares top edges with y growing upwards, so a positive gap between health and counter means
  // the counter is lower.
  auto top = [](engine::GameObject& object) {
    return object.GetComponent<engine::RectTransform>()->ScreenRect().max.y;
  };
  const float tallGap = top(*health) - top(*counter);
  EXPECT_GT(tallGap, 60) << "the enemy counter sits rows below the health";

  test.world().input().SetScreenSize(1280, 720);
  test.Step();
  EXPECT_EQ(layout->shape(), HudLayout::Shape::Wide);
  EXPECT_NEAR(top(*health), top(*counter), 10) << "one row";
  // Going back to tall must give the gap measured at the start, which shows that switching shapes
  // leaves no offset behind.
  test.world().input().SetScreenSize(720, 1280);
  test.Step();
  EXPECT_EQ(layout->shape(), HudLayout::Shape::Tall);
  EXPECT_NEAR(top(*health) - top(*counter), tallGap, 0.5f);
}

}  // namespace
}  // namespace game

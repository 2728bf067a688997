#include <gtest/gtest.h>

#include "engine/testing/test_world.h"
#include "game/enemies/auto_destroy.h"
#include "game/enemies/deactivate_on_start.h"
#include "game/enemies/rotate.h"
#include "game/framework/delay_handler.h"
#include "game/framework/observer.h"

namespace game {
namespace {

using engine::Ref;
using engine::testing::TestWorld;

class SmallEffectsTest : public ::testing::Test {
 protected:
  TestWorld test{[](engine::World& world) {
    world.CreateObject("Hub").AddComponent<Observer>();
    world.CreateObject("Delays").AddComponent<DelayHandler>();
  }};
};

TEST_F(SmallEffectsTest, AutoDestroyDriftsForwardThenShrinksAwayAfterASecond) {
  auto& effect = test.world().CreateObject("Smoke").AddComponent<AutoDestroy>();
  Ref<engine::GameObject> smoke = effect.gameObject();
  test.StepSeconds(0.5);
  EXPECT_NEAR(smoke->transform().position().z, 1.0f, 0.05f) << "2 units per second along its forward axis";
  test.StepSeconds(0.55);
  EXPECT_TRUE(smoke);
  EXPECT_LT(smoke->transform().localScale().x, 1.0f) << "shrinking";
  test.StepSeconds(0.25);
  EXPECT_FALSE(smoke) << "destroyed once the 0.2 s shrink is done";
}

TEST_F(SmallEffectsTest, AReEnabledAutoDestroyStillEndsOnItsFirstScheduleAndNothingBreaksAfter) {
  auto& effect = test.world().CreateObject("Smoke").AddComponent<AutoDestroy>();
  Ref<engine::GameObject> smoke = effect.gameObject();
  test.StepSeconds(0.5);
  smoke->SetActive(false);
  smoke->SetActive(true);  // a second shrink is scheduled; the first one still runs
  test.StepSeconds(0.8);
  EXPECT_FALSE(smoke);
  test.StepSeconds(1);  // the second call finds its target gone and does nothing
  EXPECT_EQ(test.log().Count(engine::LogLevel::Exception), 0);
}

TEST_F(SmallEffectsTest, DeactivateOnStartHidesWhenPlayStartsOnlyOnce) {
  auto& hint = test.world().CreateObject("Hint").AddComponent<DeactivateOnStart>();
  test.Step();
  Observer::Instance().OnStartGame.Raise();
  EXPECT_FALSE(hint.gameObject().activeSelf());
  hint.gameObject().SetActive(true);
  test.Step();
  EXPECT_TRUE(hint.gameObject().activeSelf()) << "shown again after play started, it stays";
}

TEST_F(SmallEffectsTest, RotateSpinsAboutTheVerticalKeepingItsTilt) {
  auto& spinner = test.world().CreateObject("Rotor").AddComponent<Rotate>();
  spinner.transform().SetEulerAngles({20, 0, 0});
  test.StepSeconds(0.5);
  engine::Vec3 angles = spinner.transform().eulerAngles();
  EXPECT_NEAR(angles.x, 20, 0.1);
  EXPECT_NEAR(angles.y, 50, 2);
  EXPECT_NEAR(angles.z, 0, 0.1);
}

}  // namespace
}  // namespace game

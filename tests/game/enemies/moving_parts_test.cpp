// The parts that move on screen only: a car's wheels roll with its drive, a helicopter's rope ladder shows
// only where it hangs below the body and a paratrooper comes down under a canopy that folds on landing.
#include <gtest/gtest.h>

#include <cmath>

#include "enemy_scene.h"
#include "engine/graphics/mesh_renderer.h"
#include "game/enemies/enemy_car.h"
#include "game/enemies/enemy_paratrooper.h"
#include "game/enemies/helicopter_enemy.h"
#include "game/enemies/ladder_reel.h"
#include "game/enemies/parachute.h"
#include "game/enemies/wheel_spin.h"

namespace game {
namespace {

using engine::Vec3;
using testing::EnemyScene;

TEST(MovingPartsTest, WheelsRollByTheDistanceDrivenOverTheirRadiusAndBackWhenReversing) {
  engine::testing::TestWorld test;
  engine::GameObject& car = EnemyTemplates::Car({}).Instantiate();
  auto& roll = *car.GetComponent<WheelSpin>();
  ASSERT_EQ(roll.wheels.size(), 4u);
  test.Step();
  const float start = roll.angle();
  // A quarter turn forward: the distance of a quarter of the tyre's rim.
  const float quarter = 0.5f * engine::math::kPi * roll.radius;
  car.transform().SetPosition(car.transform().forward() * quarter);
  test.Step();
  EXPECT_NEAR(std::fmod(roll.angle() - start + 360.0f, 360.0f), 90, 0.5f);
  // Every wheel turned about its axle, the car's x axis: a point on the rim moved in the y-z plane.
  for (const auto& wheel : roll.wheels) {
    const Vec3 axle = wheel->rotation() * Vec3(0, 1, 0);
    EXPECT_NEAR(std::abs(axle.x), 1, 1e-4f) << "the tyre's axis stays on the axle";
  }
  car.transform().SetPosition(Vec3(0));
  test.Step();
  EXPECT_NEAR(std::fmod(roll.angle() - start + 360.0f, 360.0f), 0, 0.5f) << "rolled back";
  car.transform().SetPosition(car.transform().right() * 5.0f);
  test.Step();
  EXPECT_NEAR(std::fmod(roll.angle() - start + 360.0f, 360.0f), 0, 0.5f) << "a slide sideways is no roll";
}

TEST(MovingPartsTest, TheLadderShowsOnlyBelowTheBodyAndReachesTheGroundWhenLoweredFromAnyFlightHeight) {
  for (float flightHeight : {7.5f, 12.0f}) {
    SCOPED_TRACE(flightHeight);
    EnemyScene scene;
    scene.StartGame();
    HelicopterSettings settings;
    settings.flightHeight = flightHeight;
    settings.spawnPeriod = 100;
    auto& helicopter =
        *scene
             .Place(EnemyTemplates::Helicopter(settings, EnemyTemplates::Paratrooper(ParatrooperSettings())),
                    {0, 0, 25})
             .GetComponent<HelicopterEnemy>();
    auto& reel = *helicopter.ladderTransform->gameObject().GetComponent<LadderReel>();
    auto shown = [&reel] {
      int rungs = 0;
      for (const auto& rung : reel.rungs)
        rungs += rung->enabled() ? 1 : 0;
      return rungs;
    };
    EXPECT_EQ(reel.length(), 0) << "raised into the body";
    EXPECT_FALSE(reel.rails[0]->enabled());
    EXPECT_EQ(shown(), 0);

    ASSERT_TRUE(scene.test.StepUntil([&] { return helicopter.isLadderReleased; }, 8));
    // Until the releases restarted on the frames before have finished too.
    scene.test.StepSeconds(HelicopterEnemy::kLadderDuration + 0.1);
    // The helicopter's root follows the navigation mesh, a little above the ground plane.
    const float ground = helicopter.transform().position().y;
    EXPECT_NEAR(helicopter.ladderTransform->position().y, ground, 1e-3f)
        << "lowered, the ladder stands on the ground";
    const float belly = flightHeight - reel.topGap;
    EXPECT_NEAR(reel.length(), belly, 0.05f);
    // The rails span from the ground to just under the body, and no part of the ladder rises above it.
    for (const auto& rail : reel.rails) {
      EXPECT_TRUE(rail->enabled());
      EXPECT_NEAR(rail->size().y, belly, 0.05f);
      EXPECT_NEAR(rail->transform().position().y + rail->offset().y + rail->size().y * 0.5f, ground + belly,
                  0.05f);
    }
    EXPECT_EQ(shown(), static_cast<int>(std::floor(belly / reel.rungSpacing + 0.5f)));
    for (const auto& rung : reel.rungs) {
      if (rung->enabled()) {
        EXPECT_LT(rung->transform().position().y, ground + belly);
      }
    }
  }
}

TEST(MovingPartsTest, AParatrooperComesDownUnderAnOpenCanopyThatFoldsAwayOnceItHasLanded) {
  EnemyScene scene;
  scene.StartGame();
  HelicopterSettings settings;
  settings.spawnPeriod = 100;
  auto& helicopter =
      *scene
           .Place(EnemyTemplates::Helicopter(settings, EnemyTemplates::Paratrooper(ParatrooperSettings())),
                  {0, 0, 5})
           .GetComponent<HelicopterEnemy>();
  ASSERT_TRUE(scene.test.StepUntil([&] { return helicopter.isLadderReleased; }, 3));
  scene.test.Step();
  auto troopers = scene.world().FindObjectsOfType<EnemyParatrooper>();
  ASSERT_EQ(troopers.size(), 1u);
  auto& parachute = *troopers[0]->gameObject().GetComponent<Parachute>();
  scene.test.StepSeconds(0.3);
  ASSERT_TRUE(troopers[0]->onLadder);
  EXPECT_EQ(parachute.openness(), 1) << "open on the way down";
  EXPECT_TRUE(parachute.canopy->activeSelf());
  EXPECT_GT(parachute.canopy->transform().position().y, troopers[0]->transform().position().y + 2)
      << "over the trooper's head";
  scene.test.StepSeconds(0.5);
  ASSERT_FALSE(troopers[0]->onLadder);
  EXPECT_LT(parachute.openness(), 1) << "folding once landed";
  EXPECT_TRUE(parachute.canopy->activeSelf());
  scene.test.StepSeconds(parachute.foldTime);
  EXPECT_EQ(parachute.openness(), 0);
  EXPECT_FALSE(parachute.canopy->activeSelf()) << "folded away";
}

}  // namespace
}  // namespace game

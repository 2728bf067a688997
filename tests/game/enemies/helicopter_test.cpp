// Helicopters and paratroopers through the arena: the approach with the body tilted, the hover with the
// ladder down, drops (none while paused), the paratrooper's descent, and the tap mini-game that destroys
// a helicopter while the game is paused.
#include <gtest/gtest.h>

#include "enemy_scene.h"
#include "engine/effects/particle_system.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/joystick.h"
#include "game/enemies/enemy_paratrooper.h"
#include "game/enemies/helicopter_detector.h"
#include "game/enemies/helicopter_enemy.h"
#include "game/ui/hud/tap_mini_game.h"

namespace game {
namespace {

using engine::Vec3;
using testing::EnemyScene;

// Builds one scene per test, starts the game, places a helicopter and then steps the world,
// checking component state between steps. The scene's parts share the hub, whose pause flag the
// drops, the damage and the tap encounter depend on while frames and timers go on running. Time is
// measured from the frame the ladder counts as released, so that wait must come before any check
// on drops. The last test enters an encounter and clicks the button directly, with no frames
// between clicks.
ArenaSettings Arena(int tapCountToDestroy = 3) {
  ArenaSettings settings;
  settings.tapCountToDestroy = tapCountToDestroy;
  return settings;
}

// The speed is fixed at 5, so 25 units take about 5 s, inside the 8 s the first test waits for the
// ladder. The result refers to a component living in the scene and must not be used after the
// scene is gone.
HelicopterEnemy& PlaceHelicopter(EnemyScene& scene, Vec3 at, float spawnPeriod = 1) {
  HelicopterSettings look;
  look.spawnPeriod = spawnPeriod;
  look.speed = 5;
  SoldierSettings trooper = ParatrooperSettings();
  return *scene.Place(EnemyTemplates::Helicopter(look, EnemyTemplates::Paratrooper(trooper)), at)
              .GetComponent<HelicopterEnemy>();
}

// Asks the world again on each call. Troopers that have landed are still found, so the size of the
// result serves as the number of drops so far.
std::vector<EnemyParatrooper*> Paratroopers(EnemyScene& scene) {
  return scene.world().FindObjectsOfType<EnemyParatrooper>();
}

TEST(HelicopterTest, AHelicopterFliesTiltedHoversWithItsLadderDownAndDropsParatroopers) {
  EnemyScene scene(Arena());
  scene.StartGame();
  HelicopterEnemy& helicopter = PlaceHelicopter(scene, {0, 0, 25});
  scene.test.StepSeconds(0.8);
  EXPECT_NEAR(helicopter.HelicopterModelTransform()->localEulerAngles().x, 15, 0.5f) << "tilted in flight";

  ASSERT_TRUE(scene.test.StepUntil([&] { return helicopter.isLadderReleased; }, 8));
  EXPECT_LT(scene.Distance(helicopter.transform(), scene.player()), 6.0f);
  EXPECT_FALSE(helicopter.agent->Agent()->enabled()) << "hovering";
  // The wait ends on the frame that sets the ladder flag; the drop itself needs one more frame.
  scene.test.Step();
  ASSERT_EQ(Paratroopers(scene).size(), 1u) << "the first drop on the first frame the ladder is down";

  EnemyParatrooper& trooper = *Paratroopers(scene)[0];
  EXPECT_TRUE(trooper.onLadder);
  EXPECT_FALSE(trooper.tentacleTarget->InOrderToGrab()) << "not grabbable on the ladder";
  EXPECT_EQ(trooper.transform().parent(), helicopter.ladderTransform.get());
  EXPECT_FALSE(trooper.agent->Agent()->enabled());
  EXPECT_GT(trooper.transform().position().y, EnemyParatrooper::kDescentHeight - 0.1f) << "up the ladder";
  // The first trooper is followed past its landing but not as far as the next drop, which is due 1
  // s after the first.
  scene.test.StepSeconds(0.75);
  EXPECT_FALSE(trooper.onLadder);
  EXPECT_LT(trooper.transform().position().y, 0.1f) << "down on the ground";
  EXPECT_TRUE(trooper.tentacleTarget->InOrderToGrab());
  EXPECT_EQ(trooper.transform().parent(), nullptr);
  EXPECT_TRUE(trooper.agent->Agent()->enabled());
  EXPECT_TRUE(trooper.IsAttacking()) << "a soldier now, landed within range";
  EXPECT_FLOAT_EQ(helicopter.ladderTransform->localPosition().y, HelicopterEnemy::kLadderDownY)
      << "once every restarted release has finished";
  EXPECT_NEAR(helicopter.HelicopterModelTransform()->localEulerAngles().x, 0, 0.5f) << "level while hovering";

  // 0.75 s and 0.5 s put this about 1.25 s after the first drop: past one period of 1 s, short of
  // two, so exactly two troopers.
  scene.test.StepSeconds(0.5);
  EXPECT_EQ(Paratroopers(scene).size(), 2u) << "one every spawn period";
}

TEST(HelicopterTest, WhileTheGameIsPausedNoParatroopersDropButTheTimerKeepsRestarting) {
  EnemyScene scene(Arena());
  scene.StartGame();
  HelicopterEnemy& helicopter = PlaceHelicopter(scene, {0, 0, 5});
  ASSERT_TRUE(scene.test.StepUntil([&] { return helicopter.isLadderReleased; }, 2));
  scene.test.Step();
  ASSERT_EQ(Paratroopers(scene).size(), 1u);
  scene.hub().TogglePause();
  scene.test.StepSeconds(2.6);
  EXPECT_EQ(Paratroopers(scene).size(), 1u);
  scene.hub().TogglePause();
  // The periods that ended while paused (about 1 and 2 s after the first drop) restarted the timer: the
  // next drop comes at about 3 s, not at once.
  scene.test.StepSeconds(0.3);
  EXPECT_EQ(Paratroopers(scene).size(), 1u);
  // This brings the total to about 3.2 s. A timer frozen by the pause would have most of its
  // period left and drop only around 3.6 s, so this check tells a restarting timer from a frozen
  // one.
  scene.test.StepSeconds(0.3);
  EXPECT_EQ(Paratroopers(scene).size(), 2u);
}

TEST(HelicopterTest, TheTapMiniGameDestroysAHelicopterWhileTheGameIsPaused) {
  const int taps = 3;
  EnemyScene scene(Arena(taps));
  scene.StartGame();
  std::vector<EnemyType> deaths;
  scene.hub().OnEnemyDeath.Add([&](EnemyType type) { deaths.push_back(type); });
  engine::Joystick& joystick = *scene.arena.rig.joystick;
  HelicopterDetector& detector = *scene.arena.detector;
  engine::Button& button = *scene.arena.tapButton;

  // With a period of 100 s no repeated drop can fall within the test.
  HelicopterEnemy& helicopter = PlaceHelicopter(scene, {0, 0, 20}, 100);
  // The creature walks under the helicopter.
  ASSERT_TRUE(scene.test.StepUntil(
      [&] {
        // The condition also moves the creature: the helicopter flies on, so the creature is put
        // back beside it at each check until the detector reports the encounter.
        scene.player().SetPosition(helicopter.transform().position() + Vec3(0, 0, -1));
        return detector.InEncounter();
      },
      3));
  EXPECT_TRUE(scene.hub().IsGamePaused);
  EXPECT_TRUE(scene.arena.tapMiniGame->gameObject().activeSelf());
  EXPECT_FALSE(joystick.enabled());
  EXPECT_FALSE(joystick.gameObject().activeSelf());
  // The pause does not stop the world's frames, so the head and the tornado still move during
  // these 0.4 s.
  scene.test.StepSeconds(0.4);
  EXPECT_TRUE(scene.arena.tornado->gameObject().activeSelf()) << "the tornado rises once the head has turned";
  scene.health().GetDamage(EnemyType::Shooting);
  EXPECT_EQ(scene.health().CurrentHealth(), 3) << "no damage while paused";

  // Two clicks at two counts each make 4, already above the setting of 3, yet the helicopter
  // stands: the setting counts clicks here, not raw counts.
  for (int i = 1; i < taps; ++i)
    button.Click();
  EXPECT_TRUE(helicopter.gameObject().activeSelf()) << "each tap counts twice: one short";
  EXPECT_EQ(detector.currentTapCount, 2 * (taps - 1));
  button.Click();
  // No frame is stepped after the last click, so the destruction, the death report, the end of the
  // pause and the return of the joystick must all happen inside the click.
  EXPECT_FALSE(helicopter.gameObject().activeSelf());
  EXPECT_EQ(deaths, std::vector<EnemyType>{EnemyType::Helicopter});
  engine::GameObject* wreck = nullptr;
  for (auto* body : scene.world().FindObjectsOfType<engine::MeshRenderer>())
    if (body->gameObject().name() == "HelicopterWreck") wreck = &body->gameObject();
  ASSERT_NE(wreck, nullptr) << "the wreck stays in the level";
  // Without a parent, the wreck does not depend on the helicopter object, which is inactive by
  // now.
  EXPECT_EQ(wreck->transform().parent(), nullptr);
  EXPECT_FALSE(scene.hub().IsGamePaused);
  EXPECT_TRUE(joystick.enabled());
  EXPECT_TRUE(joystick.gameObject().activeSelf());
  EXPECT_FALSE(scene.arena.tapMiniGame->gameObject().activeSelf());
  EXPECT_EQ(detector.currentTapCount, 0);
  scene.test.StepSeconds(0.3);
  EXPECT_FALSE(scene.arena.tornado->gameObject().activeSelf()) << "the tornado sinks and goes";

  // The mini-game now holds three click listeners: the level's second helicopter falls to two taps.
  HelicopterEnemy& second = PlaceHelicopter(scene, scene.player().position() + Vec3(0, 0, 1), 100);
  ASSERT_TRUE(scene.test.StepUntil([&] { return detector.InEncounter(); }, 1));
  // Two clicks of three counts make 6, the same total as three clicks of two for the first
  // helicopter. One click makes only 3 and leaves this one standing.
  button.Click();
  EXPECT_TRUE(second.gameObject().activeSelf());
  button.Click();
  EXPECT_FALSE(second.gameObject().activeSelf());
  EXPECT_FALSE(scene.hub().IsGamePaused);
}

}  // namespace
}  // namespace game

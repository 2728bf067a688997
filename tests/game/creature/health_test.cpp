// The creature's health over the real rig: hits and their effects, the death and its delayed lose call,
// and the health bar.
#include <gtest/gtest.h>

#include <string>

#include "creature_scene.h"
#include "engine/effects/camera_shake.h"
#include "engine/effects/particle_system.h"
#include "engine/graphics/skinned_mesh_renderer.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/image.h"
#include "game/shared/particle_emitter.h"
#include "game/ui/hud/health_view.h"

namespace game {
namespace {

using engine::Vec3;
using testing::CreatureScene;

// Each test gets its own creature in a try already started, with the default three points of
// health.
class HealthTest : public ::testing::Test {
 protected:
  CreatureScene scene;
  Health& health() { return *scene.rig.health; }
  void SetUp() override { scene.StartGame(); }
};

TEST_F(HealthTest, TheThirdOfThreeHitsKillsNamesTheKillerAndPlaysTheDeathSound) {
  struct Hit {
    int left;
    int hitSounds;
    int deathSounds;
    bool dead;
  };
  // The killing hit plays the death sound in place of the hit sound, so the hit count stays at 2
  // in the last row while the death count goes to 1.
  const Hit hits[] = {{2, 1, 0, false}, {1, 2, 0, false}, {0, 2, 1, true}};
  int deaths = 0;
  health().OnDeath.Add([&deaths] { ++deaths; });
  for (const Hit& hit : hits) {
    SCOPED_TRACE(hit.left);
    // The points, sounds and death flag are read before the next frame, so they have to change
    // within the call itself.
    health().GetDamage(EnemyType::Melee);
    EXPECT_EQ(health().CurrentHealth(), hit.left);
    EXPECT_EQ(scene.Plays("HitSound"), hit.hitSounds);
    EXPECT_EQ(scene.Plays("DeathSound"), hit.deathSounds);
    EXPECT_EQ(health().Dead(), hit.dead);
    scene.test.Step();
  }
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(scene.hub().EnemyKiller, "Melee");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("PlayerDied", 0), 1);
  EXPECT_FALSE(scene.rig.root->activeSelf()) << "the creature is gone";

  // A further hit on the dead creature costs a point and shows, but does not die again.
  health().GetDamage(EnemyType::Shooting);
  // Health is not held at zero: 0 - 1 gives -1. Code that asks whether the creature is dead should
  // therefore not compare health with exactly 0.
  EXPECT_EQ(health().CurrentHealth(), -1);
  EXPECT_EQ(scene.Plays("HitSound"), 3);
  EXPECT_EQ(deaths, 1);
  // The last hit was a Shooting one, so the first killer's name is kept.
  EXPECT_EQ(scene.hub().EnemyKiller, "Melee");
}

TEST_F(HealthTest, TheTryIsLost07SecondsAfterTheDeathOnTheRealClockUnlessItWasWonMeanwhile) {
  struct Case {
    const char* name;
    bool winMeanwhile;
    float timeScale;
  };
  const Case cases[] = {
      {"lost", false, 1}, {"lost while game time stands still", false, 0}, {"won first", true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new scene per case, so that the log and sound counts start from zero and no earlier death
    // or win carries over.
    CreatureScene fresh;
    fresh.StartGame();
    // One point left, so that a single hit kills.
    fresh.rig.health->SetHealth(1);
    // At scale 0 game time never advances, so a delay counted in game time would never run out in
    // the second case.
    fresh.world().time().SetTimeScale(c.timeScale);
    fresh.rig.health->GetDamage(EnemyType::Car);
    // 0.65 s is just short of the delay, and the further 0.1 s makes 0.75 s, just past it. The win
    // is called between the two, while the lose call is still pending.
    fresh.test.StepSeconds(0.65);
    EXPECT_EQ(fresh.test.log().Count("OnLoseLevel"), 0);
    if (c.winMeanwhile) fresh.hub().CallOnWinLevel();
    fresh.test.StepSeconds(0.1);
    EXPECT_EQ(fresh.test.log().Count("OnLoseLevel"), c.winMeanwhile ? 0 : 1);
    EXPECT_EQ(fresh.test.log().Count("OnWinLevel"), c.winMeanwhile ? 1 : 0);
    EXPECT_EQ(fresh.Plays("LoseSound"), c.winMeanwhile ? 0 : 1);
  }
}

TEST_F(HealthTest, TheLoseCallIsDroppedWhenItsSceneHasBeenReplaced) {
  // The next scene has the level services but no creature, so a lose call there could come only
  // from the death in the old scene.
  scene.test.AddScene("Next", [](engine::World& world) { LevelServices::Build(world); });
  health().SetHealth(1);
  health().GetDamage(EnemyType::Car);
  scene.test.LoadScene("Next");
  // A try is running in the new scene when the old 0.7 s delay would run out, within the second
  // stepped below.
  scene.hub().OnStartGame.Raise();
  scene.test.StepSeconds(1);
  EXPECT_EQ(scene.test.log().Count("OnLoseLevel"), 0);
  // The call has to be dropped quietly, not fail on objects that went with the old scene.
  EXPECT_EQ(scene.test.log().Count(engine::LogLevel::Exception), 0);
}

TEST_F(HealthTest, HitsWhilePausedAreLost) {
  scene.hub().IsGamePaused = true;
  health().GetDamage(EnemyType::Helicopter);
  scene.test.Step();
  EXPECT_EQ(health().CurrentHealth(), 3);
  EXPECT_EQ(scene.audio().plays().size(), 0u);
  EXPECT_TRUE(engine::CameraShake::Find(scene.world())->shakes().empty());
  EXPECT_FALSE(scene.skin().IsBlinking());
}

TEST_F(HealthTest, EachHitShakesTapsFlashesAndLeavesBloodBehind) {
  engine::SkinnedMeshRenderer& body = *scene.skin().renderer;
  // A copy of the name, because the renderer's material changes during the blink.
  std::string bodyLook = body.material().name;
  scene.rig.root->transform().SetPosition({4, 0, 2});
  health().GetDamage(EnemyType::Shooting);

  // Held by reference, so that the last check of the test sees the same list after the shakes have
  // ended.
  const auto& shakes = engine::CameraShake::Find(scene.world())->shakes();
  ASSERT_EQ(shakes.size(), 1u);
  EXPECT_FLOAT_EQ(shakes[0].magnitude(), 2);
  EXPECT_FLOAT_EQ(shakes[0].roughness(), 5);
  EXPECT_EQ(scene.haptics().Count(engine::HapticCall::Kind::Peek), 1);
  EXPECT_EQ(body.material().name, "Blink");

  engine::ParticleSystem& blood = *scene.rig.blood->particle;
  EXPECT_EQ(blood.transform().parent(), nullptr) << "left behind in the world";
  // One unit above the creature's root at (4, 0, 2).
  EXPECT_EQ(blood.transform().position(), Vec3(4, 1, 2));
  scene.rig.root->transform().SetPosition({9, 0, 9});
  scene.test.Step();
  EXPECT_TRUE(blood.isPlaying());
  EXPECT_EQ(blood.transform().position(), Vec3(4, 1, 2)) << "it stays while the creature moves on";

  // A second hit during the blink neither restarts nor extends it: 0.1 s is six frames after the first.
  scene.test.Step(2);
  health().GetDamage(EnemyType::Shooting);
  EXPECT_EQ(blood.transform().position(), Vec3(9, 1, 9)) << "the next spray starts where the creature is";
  // Frames since the first hit: 1 + 2 + 2 = 5, about 0.083 s, so the blink still shows. The single
  // step after this is the sixth and ends it. Had the second hit restarted the blink, it would
  // last until the ninth.
  scene.test.Step(2);
  EXPECT_EQ(body.material().name, "Blink");
  scene.test.Step();
  EXPECT_EQ(body.material().name, bodyLook) << "restored 0.1 s after the first hit";
  EXPECT_FALSE(scene.skin().IsBlinking());
  scene.test.StepSeconds(0.5);
  EXPECT_TRUE(shakes.empty()) << "each shake lasts its fade-in and fade-out";
}

TEST(HealthViewTest, TheBarStartsFullAtTheTryStartAndFallsByAFifthPerHitOfFive) {
  CreatureSettings settings;
  // Set before the scene is made, since its constructor builds the rig from these settings.
  settings.health = 5;
  CreatureScene scene(settings);
  engine::Image& bar = *scene.rig.healthView->fillImage;
  scene.StartGame();
  EXPECT_EQ(scene.rig.healthView->MaxHealth, 5);
  scene.rig.health->GetDamage(EnemyType::Melee);
  scene.rig.health->GetDamage(EnemyType::Melee);
  // Two hits leave 3 of 5 points, hence 0.6.
  EXPECT_FLOAT_EQ(bar.fillAmount(), 0.6f);
}

}  // namespace
}  // namespace game

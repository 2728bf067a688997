// The creature's upgrades over the real rig: stored levels applied once a frame has passed, rebuilt from
// the start values at game start and on every skin change (never doubled), one purchased level on top.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "economy/upgrades/upgrade_scene.h"
#include "engine/effects/particle_system.h"
#include "game/shared/particle_emitter.h"
#include "game/shared/skin_unlocks.h"

namespace game {
namespace {

using testing::UpgradeScene;
using testing::UpgradeSceneOptions;

// What the creature shows, each value measured from its start.
struct Shape {
  int health = 0;
  float headScale = 0;
  float headY = 0;
  float speed = 0;
  float boneSize = 0;
  float eatTime = 1;  // a factor
  // An absolute number, not a difference: StartOf leaves it at 0, and Expected counts up from the
  // default tentacle count.
  int tentacles = 0;
  engine::Vec3 camera{0};
};

// Head tweens are completed first, because a scale read in the middle of a pulse would match no
// level. The head and the tentacles are those of the skin worn now, so after a skin change this
// measures the new look.
Shape Measure(UpgradeScene& scene, const Shape& start) {
  scene.SettleHead();
  Shape now;
  now.health = scene.rig.health->CurrentHealth() - start.health;
  now.headScale = scene.head().localScale().x - start.headScale;
  now.headY = scene.head().localPosition().y - start.headY;
  now.speed = scene.rig.movement->Speed() - start.speed;
  now.boneSize = scene.rig.tentacles->CurrentBoneSize() - start.boneSize;
  now.eatTime = scene.skin().tentacles.front()->EatTime() / start.eatTime;
  now.tentacles = scene.ActiveTentacles();
  // The camera keeps its own start offset, so `start.camera` is not used.
  now.camera = scene.rig.cameraMovement->offset - scene.rig.cameraMovement->StartOffset();
  return now;
}

// The start values come from the default settings and the rig's recorded starts, not from the live
// creature. The scene's constructor has already stepped two frames, so live values would include
// the stored levels and each difference would come out as zero.
Shape StartOf(UpgradeScene& scene) {
  Shape start;
  start.health = CreatureSettings{}.health;
  start.headScale = 1;
  start.headY = CreatureSettings{}.bodyHeight * 0.9f;
  start.speed = CreatureSettings{}.moveSpeed;
  start.boneSize = scene.rig.tentacles->StartBoneSize();
  start.eatTime = scene.rig.tentacles->StartEatTime();
  return start;
}

// EXPECT rather than ASSERT, so one wrong value does not hide the others. Size moves the camera in
// y and z, and those are the axes compared.
void ExpectShape(const Shape& got, const Shape& want) {
  EXPECT_EQ(got.health, want.health);
  EXPECT_NEAR(got.headScale, want.headScale, 1e-4f);
  EXPECT_NEAR(got.headY, want.headY, 1e-4f);
  EXPECT_NEAR(got.speed, want.speed, 1e-4f);
  EXPECT_NEAR(got.boneSize, want.boneSize, 1e-4f);
  EXPECT_NEAR(got.eatTime, want.eatTime, 1e-4f);
  EXPECT_EQ(got.tentacles, want.tentacles);
  EXPECT_NEAR(got.camera.y, want.camera.y, 1e-4f);
  EXPECT_NEAR(got.camera.z, want.camera.z, 1e-4f);
}

// Stored levels HP, EatTime, Count, Size -> the creature after the start sequence.
struct Levels {
  // The tests fill this by position, so the field order matters: {1, 1, 9, 1} is Count 9 with the
  // others at 1.
  int hp, eatTime, count, size;
};

UpgradeSceneOptions Stored(Levels levels) {
  UpgradeSceneOptions options;
  // Writing the prefs directly goes round the buttons and their limits, which lets a test store
  // levels that no purchase could reach. The keys must match the names ToString gives, since the
  // scene reads them back that way.
  options.before = [levels] {
    engine::PlayerPrefs::SetInt("HP", levels.hp);
    engine::PlayerPrefs::SetInt("EatTime", levels.eatTime);
    engine::PlayerPrefs::SetInt("Count", levels.count);
    engine::PlayerPrefs::SetInt("Size", levels.size);
  };
  return options;
}

// For {3, 0, 0, 2} this gives health +6, head scale +0.3, head height +0.06, speed +2, bone size
// +0.2 and a camera shift of 0.2 up and -0.166 in z.
Shape Expected(Levels l) {
  Shape s;
  s.health = 2 * l.hp;
  s.headScale = 0.1f * static_cast<float>(l.hp);
  s.headY = 0.03f * static_cast<float>(l.size);
  s.speed = static_cast<float>(l.size);
  s.boneSize = 0.1f * static_cast<float>(l.size);
  // Eating time shrinks by a tenth of what is left at each level, so three levels give 0.9 * 0.9 *
  // 0.9 = 0.729, not 0.7.
  s.eatTime = std::pow(0.9f, static_cast<float>(l.eatTime));
  // The rig's six tentacles per look cap the count.
  s.tentacles = std::min(CreatureSettings{}.defaultTentacleCount + l.count, CreatureSettings{}.tentacleCount);
  s.camera = {0, 0.1f * static_cast<float>(l.size), -0.083f * static_cast<float>(l.size)};
  return s;
}

TEST(PlayerUpgradeTest, StoredLevelsAreAppliedOnceTheStartSequenceHasRun) {
  // The cases cover no upgrades, pairs of tracks that must not disturb each other, and a Count of
  // 9 that runs into the tentacle cap.
  const Levels cases[] = {{0, 0, 0, 0}, {3, 0, 0, 2}, {0, 3, 1, 0}, {1, 1, 9, 1}};
  for (const Levels& levels : cases) {
    SCOPED_TRACE(std::to_string(levels.hp) + " " + std::to_string(levels.eatTime) + " " +
                 std::to_string(levels.count) + " " + std::to_string(levels.size));
    UpgradeScene scene(Stored(levels));
    ExpectShape(Measure(scene, StartOf(scene)), Expected(levels));
    EXPECT_EQ(scene.Stored(UpgradeType::Count), levels.count) << "levels past the tentacle list stay stored";
  }
}

TEST(PlayerUpgradeTest, GameStartsAndSkinChangesRebuildTheUpgradesWithoutDoublingThem) {
  const Levels levels{2, 2, 1, 2};
  UpgradeScene scene(Stored(levels));
  Shape start = StartOf(scene);
  // The levels were already applied while the scene was built, so this is a second application.
  // Health must stay at +4; adding on top of the first would give +8.
  scene.hub().OnStartGame.Raise();
  scene.test.Step();
  ExpectShape(Measure(scene, start), Expected(levels));

  SkinUnlocks::Unlock(SkinType::Monster);
  for (int i = 0; i < 2; ++i) {
    // Raised straight on the hub, without the shop. The second round returns to Default, a look
    // that already carried the upgrades once and must not gain them again.
    scene.hub().OnSkinSet.Raise(i == 0 ? SkinType::Monster : SkinType::Default);
    scene.test.Step();
    ExpectShape(Measure(scene, start), Expected(levels));
  }
}

TEST(PlayerUpgradeTest, APurchaseAddsOneLevelPulsesTheHeadAndPlaysTheParticles) {
  UpgradeScene scene(Stored({1, 0, 0, 0}));
  Shape start = StartOf(scene);
  auto* sparkle = scene.screen.upgrade->upgradeParticles->particle.get();
  ASSERT_FALSE(sparkle->isPlaying());
  // The coins go through the wallet after the build, which turns the button to its coin state. HP
  // from level 1 to 2 costs 20.
  scene.SetCoins(100);
  ASSERT_TRUE(scene.Click(UpgradeType::HP));
  EXPECT_TRUE(sparkle->isPlaying());
  EXPECT_EQ(scene.screen.upgrade->UpgradesLevels().at(UpgradeType::HP), 2);
  EXPECT_EQ(scene.Stored(UpgradeType::HP), 2);
  // The pulse swings the head past its grown size before it settles.
  float largest = 0;
  // The peak falls somewhere within the pulse, so each frame is sampled. The settled head is 1 +
  // 0.2 = 1.2, and the largest value must exceed that clearly.
  for (int i = 0; i < 30; ++i) {
    scene.test.Step();
    largest = std::max(largest, scene.head().localScale().x);
  }
  EXPECT_GT(largest, 1.21f);
  ExpectShape(Measure(scene, start), Expected({2, 0, 0, 0}));
}

TEST(PlayerUpgradeTest, AStartDuringAPurchasesPulseDoesNotGrowTheHeadTwice) {
  UpgradeScene scene(Stored({1, 0, 0, 1}));
  Shape start = StartOf(scene);
  scene.SetCoins(100);
  ASSERT_TRUE(scene.Click(UpgradeType::HP));
  ASSERT_TRUE(scene.Click(UpgradeType::Size));
  // The pulse is still running when the try starts.
  scene.test.Step(5);
  scene.hub().OnStartGame.Raise();
  // Enough frames for what is left of the pulse to play out over the rebuilt head, which must
  // still end at 1.2 with both purchases counted once.
  scene.test.Step(40);
  ExpectShape(Measure(scene, start), Expected({2, 0, 0, 2}));
}

TEST(PlayerUpgradeTest, StoredLevelsOutOfRangeAreMendedWithOneWarningEach) {
  // One level lies below the range and one above. Both are clamped, and the mended values are
  // written back to the prefs, as the next two checks read them there.
  UpgradeScene scene(Stored({-3, 0, 0, 1000000}));
  EXPECT_EQ(scene.Stored(UpgradeType::HP), 0);
  EXPECT_EQ(scene.Stored(UpgradeType::Size), GameConstants::kMaxStoredLevel);
  EXPECT_EQ(scene.test.log().Count("upgrades: the stored HP level -3 is out of range; it reads as 0"), 1);
  EXPECT_EQ(scene.test.log().CountContaining("upgrades: the stored Size level 1000000 is out of range"), 1);
  // The price table ends at level 3, but the creature still grows by the full clamped level, while
  // the button just shows "Max".
  ExpectShape(Measure(scene, StartOf(scene)), Expected({0, 0, 0, GameConstants::kMaxStoredLevel}));
  EXPECT_EQ(scene.LevelText(UpgradeType::Size), "Max");
}

TEST(PlayerUpgradeTest, TheDeathOfTheCreatureHidesItAndItsUpgrades) {
  UpgradeScene scene;
  scene.hub().OnStartGame.Raise();
  scene.test.Step();
  // Called directly and checked with no step between, so the upgrades must be hidden within the
  // call itself.
  scene.rig.health->Die();
  EXPECT_FALSE(scene.screen.upgrade->gameObject().activeSelf());
}

}  // namespace
}  // namespace game

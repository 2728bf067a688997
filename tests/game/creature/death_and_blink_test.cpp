// What the creature shows besides play: the remains it leaves when it dies (a slumped puddle in its skin's
// colour with limp tentacles and crossed-out eyes, finished even when game time stops) and the blink of
// its eyes now and then.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "creature_scene.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/skinned_mesh_renderer.h"
#include "game/creature/death_animation.h"
#include "game/creature/eye_blink.h"

namespace game {
namespace {

using engine::Vec3;
using testing::CreatureScene;

// Gives null when there is no such child, so callers test the result before using it.
engine::GameObject* Find(engine::GameObject& root, const std::string& name) {
  engine::Transform* found = root.transform().Find(name);
  return found ? &found->gameObject() : nullptr;
}

TEST(DeathAnimationTest, TheDeadCreatureLeavesRemainsThatSlumpInItsColourEvenWithGameTimeStopped) {
  CreatureScene scene;
  scene.StartGame();
  // Away from the origin, so that remains left at a default position would be noticed.
  scene.rig.root->transform().SetPosition(Vec3(3, 0, -2));
  scene.test.Step();
  auto& death = *scene.rig.root->GetComponent<DeathAnimation>();
  // Copied before the first hit, since a hit swaps the body's material for the blink and the
  // colour read afterwards would be the wrong one.
  const engine::Color skin =
      scene.skin().HeadTransform()->gameObject().GetComponent<engine::MeshRenderer>()->material().color;
  int tentacles = static_cast<int>(scene.activeTentacles().size());
  EXPECT_EQ(death.remains(), nullptr);

  // Three hits use up the default health. No frame passes before the checks below, so the remains
  // have to exist as soon as the last hit returns.
  for (int hit = 0; hit < 3; ++hit)
    scene.rig.health->GetDamage(EnemyType::Shooting);
  ASSERT_FALSE(scene.rig.root->activeSelf());
  engine::GameObject* remains = death.remains();
  ASSERT_NE(remains, nullptr);
  EXPECT_TRUE(remains->activeInHierarchy()) << "outlives the creature's object";
  // A child of the creature would vanish with it, because the creature's root is now inactive.
  EXPECT_EQ(remains->transform().parent(), nullptr);
  EXPECT_EQ(remains->transform().position(), Vec3(3, 0, -2));
  engine::GameObject* body = Find(*remains, "Body");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->GetComponent<engine::MeshRenderer>()->material().color, skin)
      << "the skin's colour, not the white of the killing hit's blink";
  int limbs = 0;
  for (engine::Transform* child : remains->transform().children())
    limbs += child->gameObject().name() == "Limb" ? 1 : 0;
  // A creature with few tentacles still leaves the minimum number of limbs.
  EXPECT_EQ(limbs, std::max(tentacles, DeathAnimation::kMinLimbs));

  // The lose screen may stop game time: the slump still runs to its end.
  scene.world().time().SetTimeScale(0);
  // Taken before a frame passes, to show that the slump starts from full height and is not already
  // under way.
  const float tall = body->transform().localScale().y;
  scene.test.StepSeconds(DeathAnimation::kSlumpTime + 0.3);
  EXPECT_EQ(tall, 1);
  EXPECT_LT(body->transform().localScale().y, 0.3f) << "slumped flat";
  EXPECT_GT(body->transform().localScale().x, 1.2f) << "and spread wide";
  for (engine::Transform* child : remains->transform().children()) {
    if (child->gameObject().name() == "DeadEye") {
      EXPECT_NEAR(child->localScale().x, 1, 1e-3f);
    }
  }
  // Takes the total well past the 0.7 s after which a death loses the try.
  scene.test.StepSeconds(1);
  EXPECT_TRUE(remains->activeInHierarchy()) << "still there after the lose call";
}

TEST(EyeBlinkTest, TheEyesShutBrieflyNowAndThenAtUnevenGaps) {
  CreatureScene scene;
  auto& blink = *scene.rig.root->GetComponent<EyeBlink>();
  std::vector<double> shutAt;
  bool wasShut = false;
  // 840 frames, which is 14 seconds at 60 frames per second.
  for (int frame = 0; frame < 60 * 14; ++frame) {
    scene.test.Step();
    const float eye = scene.skin().Eyes()[0]->localScale().y;
    // Holds on every frame: the eye is either fully open or at the shut scale, with no steps in
    // between.
    EXPECT_EQ(blink.shut() ? EyeBlink::kShutScale : 1.0f, eye);
    if (blink.shut() && !wasShut) shutAt.push_back(scene.world().time().time());
    // The first open frame after a shut one. The tolerance of 0.02 s is a little over one frame,
    // as the change can be seen only on frame boundaries.
    if (!blink.shut() && wasShut) {
      EXPECT_NEAR(scene.world().time().time() - shutAt.back(), EyeBlink::kShutTime, 0.02) << "open again";
    }
    wasShut = blink.shut();
  }
  // Four blinks give three gaps. Fatal, because the smallest and largest are dereferenced below
  // and an empty list has neither.
  ASSERT_GE(shutAt.size(), 4u);
  std::vector<double> gaps;
  for (size_t i = 1; i < shutAt.size(); ++i)
    gaps.push_back(shutAt[i] - shutAt[i - 1]);
  EXPECT_NE(*std::min_element(gaps.begin(), gaps.end()), *std::max_element(gaps.begin(), gaps.end()));
  // Gaps run from one shutting to the next, so a gap longer than the shut time means the eyes were
  // open in between.
  for (double gap : gaps)
    EXPECT_GT(gap, EyeBlink::kShutTime);
}

}  // namespace
}  // namespace game

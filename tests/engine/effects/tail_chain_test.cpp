/*
 * Poses a chain of bones and checks where its tip ends up. A blend of 0 brings the tip to the
 * target, 1 gives a pure wave that ignores the target, and values between them mix the two. A step
 * poses the chain as the game would, while Pose takes the time directly so that chosen points of
 * the wave can be checked. Bones turn but never stretch, so the spacing between neighbours must
 * stay at one unit.
 */
#include "engine/effects/tail_chain.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/test_world.h"

namespace engine::testing {
namespace {

// A tentacle: five bones one unit apart up the y axis, and a target it can reach.
class TailChainTest : public ::testing::Test {
 protected:
  TailChainTest() {
    World& world = test.world();
    GameObject& tentacle = world.CreateObject("Tentacle");
    root = &tentacle.transform();
    Transform* parent = root;
    for (int i = 0; i < 5; ++i) {
      GameObject& bone = world.CreateObject("Bone" + std::to_string(i), parent);
      // Bone0 sits at the root's origin and the other four add one unit each, so the tip rests at
      // (0, 4, 0) and the chain can reach 4 units.
      if (i > 0) bone.transform().SetLocalPosition({0, 1, 0});
      parent = &bone.transform();
    }
    target = &world.CreateObject("IKTarget").transform();
    // About 3.24 from the first bone, within that reach.
    target->SetPosition({2, 2.5f, 0.5f});
    tail = &tentacle.AddComponent<TailChain>();
    // The chain begins at the root's first child. The root itself is not posed, so a test can move
    // it freely.
    tail->SetChain(&root->GetChild(0));
    tail->SetTarget(target);
  }

  Vec3 Tip() const { return tail->bones().back()->position(); }

  std::vector<Vec3> BonePositions() const {
    std::vector<Vec3> positions;
    for (const auto& bone : tail->bones())
      positions.push_back(bone->position());
    return positions;
  }

  void ExpectBoneLengthsKept() const {
    auto positions = BonePositions();
    // Starts at 1 because each bone is measured against the one before it.
    for (size_t i = 1; i < positions.size(); ++i) {
      EXPECT_NEAR(math::Distance(positions[i], positions[i - 1]), 1.0f, 1e-4f) << "bone " << i;
    }
  }

  TestWorld test;
  Transform* root = nullptr;
  Transform* target = nullptr;
  TailChain* tail = nullptr;
};

TEST_F(TailChainTest, CollectsTheChainThroughFirstChildrenDownToTheTip) {
  ASSERT_EQ(tail->bones().size(), 5u);
  EXPECT_EQ(tail->bones().front()->gameObject().name(), "Bone0");
  EXPECT_EQ(Tip(), Vec3(0, 4, 0));
}

TEST_F(TailChainTest, AtBlendZeroTheTipReachesTheTargetAndFollowsItAsItMoves) {
  tail->SetBlend(0);
  test.Step();
  EXPECT_LT(math::Distance(Tip(), target->position()), 0.01f);
  ExpectBoneLengthsKept();

  target->SetPosition({-1.5f, 1, -2});
  // A single step is enough: the tip is placed on the target, not eased toward it over several
  // frames.
  test.Step();
  EXPECT_LT(math::Distance(Tip(), target->position()), 0.01f);
  ExpectBoneLengthsKept();
}

TEST_F(TailChainTest, AtBlendOneTheChainWavesAndIgnoresTheTarget) {
  tail->SetWaveAmplitude(10);
  tail->SetWaveFrequency(0.5f);
  // At 0.5 swings per second a period lasts 2 s, so 0.5 s is a quarter of it and the sine is 1,
  // which gives the full 10 degrees.
  tail->Pose(0.5);  // a quarter swing: the first bone is at the crest
  EXPECT_NEAR(math::Angle(tail->bones()[0]->localRotation(), math::Identity()), 10.0f, 1e-3f);
  // The angle above has no sign, so the axis is what shows to which side the bone swings.
  EXPECT_NEAR(glm::dot(glm::axis(tail->bones()[0]->localRotation()), Vec3(1, 0, 0)), 1.0f, 1e-4f);
  auto atQuarter = BonePositions();

  target->SetPosition({-3, 0, 0});
  tail->Pose(0.5);
  // Compared without tolerance: the same time must give the same positions, so neither the target
  // nor the previous pose may feed into the result.
  EXPECT_EQ(BonePositions(), atQuarter);
  tail->Pose(2.5);  // one period later
  auto later = BonePositions();
  for (size_t i = 0; i < later.size(); ++i)
    EXPECT_NEAR(math::Distance(later[i], atQuarter[i]), 0, 1e-4f);
  tail->Pose(1.5);  // half a period later: the other side
  EXPECT_GT(math::Distance(Tip(), atQuarter.back()), 1.0f);
  ExpectBoneLengthsKept();
}

TEST_F(TailChainTest, PartialBlendLeansTowardTheTargetWithoutReachingIt) {
  // A new chain starts at blend 1, so this is the pure wave. The blended pose below uses the same
  // time, which leaves the blend as the one difference.
  tail->Pose(1.0);
  float waving = math::Distance(Tip(), target->position());
  tail->SetBlend(0.3f);
  tail->Pose(1.0);
  float leaning = math::Distance(Tip(), target->position());
  EXPECT_LT(leaning, waving * 0.6f);
  EXPECT_GT(leaning, 0.05f);
}

TEST_F(TailChainTest, TheChainMovesWithItsRoot) {
  tail->Pose(0.7);
  auto before = BonePositions();
  root->SetPosition({5, 0, -2});
  // The same time as before, so the bones keep their local rotations and the root's move is the
  // whole difference.
  tail->Pose(0.7);
  auto after = BonePositions();
  for (size_t i = 0; i < after.size(); ++i) {
    EXPECT_NEAR(math::Distance(after[i], before[i] + Vec3(5, 0, -2)), 0, 1e-4f) << "bone " << i;
  }

  tail->SetBlend(0);
  // Relative to the moved root this is (1, 2, 1), about 2.45 away and within reach.
  target->SetPosition({6, 2, -1});
  test.Step();
  EXPECT_LT(math::Distance(Tip(), target->position()), 0.01f);
}

TEST_F(TailChainTest, OutOfReachPointsStraightAtTheTargetAndADestroyedTargetLeavesTheWave) {
  tail->SetBlend(0);
  // 20 units away from a chain that reaches 4, so stretching out straight is the closest it can
  // get.
  target->SetPosition({0, 0, 20});
  test.Step();
  Vec3 along = glm::normalize(Tip() - tail->bones().front()->position());
  EXPECT_GT(glm::dot(along, Vec3(0, 0, 1)), 0.999f);
  ExpectBoneLengthsKept();

  test.world().Destroy(target->gameObject());
  // The chain is not told about the loss. It has to notice it during this step, at blend 0,
  // without logging an error.
  test.Step();
  EXPECT_EQ(tail->target(), nullptr);
  // The blend is still 0, yet with no target the wave is what remains.
  tail->Pose(0.0);  // the wave's zero crossing at the first bone: the rest pose there
  EXPECT_NEAR(math::Angle(tail->bones()[0]->localRotation(), math::Identity()), 0.0f, 1e-3f);
  EXPECT_EQ(test.log().Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace engine::testing

/*
 * Requests camera shakes, steps the world and reads the summed position and rotation offsets after
 * each frame. A shake fades in to its peak, fades out to zero and is then dropped from the
 * shaker's list. The offsets depend on the world's seed and on the order of the requests, so
 * recordings from two worlds can be compared only when both agree.
 */
#include "engine/effects/camera_shake.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/test_world.h"

namespace engine::testing {
namespace {

TestWorldOptions Seeded(uint64_t seed) {
  TestWorldOptions options;
  options.seed = seed;
  return options;
}

// Offsets after one step, copied out because the world that owns the shaker ends when the
// recording does.
struct Frame {
  Vec3 position;
  Vec3 rotation;
};

// The offsets of a shaker over `frames` frames, after `setUp` asked for its shakes.
std::vector<Frame> Record(uint64_t seed, int frames, const std::function<void(CameraShake&)>& setUp) {
  TestWorld test(Seeded(seed));
  auto& shaker = test.world().CreateObject("Camera").AddComponent<CameraShake>();
  // The requests come before the first step, so the first recorded frame already contains them.
  setUp(shaker);
  std::vector<Frame> recorded;
  for (int i = 0; i < frames; ++i) {
    test.Step();
    recorded.push_back({shaker.positionOffset(), shaker.rotationOffset()});
  }
  return recorded;
}

TEST(CameraShake, AShakeFadesInToItsPeakThenOutToZeroAndIsRemoved) {
  TestWorld test;  // 60 frames per second
  auto& shaker = test.world().CreateObject("Camera").AddComponent<CameraShake>();
  // Magnitude 2, with 0.3 s of fading in and 0.1 s of fading out.
  shaker.ShakeOnce(2, 5, 0.3f, 0.1f);
  ASSERT_EQ(shaker.shakes().size(), 1u);

  std::vector<float> fades;
  float largestOffset = 0;
  // The limit of 100 frames ends the loop even if the shake is never removed.
  while (!shaker.shakes().empty() && fades.size() < 100) {
    test.Step();
    // The list may have become empty in this step, and front() must not be called then; the frame
    // of the removal counts as fade 0.
    fades.push_back(shaker.shakes().empty() ? 0 : shaker.shakes().front().fade());
    largestOffset = std::max(largestOffset, glm::length(shaker.positionOffset()));
  }
  // 0.3 s up (18 frames) and 0.1 s down (6 frames).
  ASSERT_NEAR(static_cast<double>(fades.size()), 24, 1);
  // Index 8 is the ninth step: 9 / 60 = 0.15 s, half of the fade-in. Index 17 completes 0.3 s, and
  // index 20 is three of the six frames down.
  EXPECT_NEAR(fades[8], 0.5f, 0.03f);
  EXPECT_NEAR(fades[17], 1.0f, 0.03f);
  EXPECT_NEAR(fades[20], 0.5f, 0.1f);
  // The two loops leave out the turn around frame 18, where rounding decides which frame holds the
  // peak.
  for (size_t i = 1; i < 17; ++i)
    EXPECT_GT(fades[i], fades[i - 1]) << "rising at frame " << i;
  for (size_t i = 19; i < fades.size(); ++i)
    EXPECT_LT(fades[i], fades[i - 1]) << "falling at frame " << i;

  EXPECT_GT(largestOffset, 0.05f) << "it visibly shakes";
  // With an influence of 0.15, each axis stays within 2 * 0.15 = 0.3. The square root of 3 allows
  // for all three axes at their limit together, about 0.52.
  EXPECT_LE(largestOffset, 2 * 0.15f * std::sqrt(3.0f)) << "within magnitude x influence on each axis";
  EXPECT_EQ(shaker.positionOffset(), Vec3(0));
  EXPECT_EQ(shaker.rotationOffset(), Vec3(0));
}

TEST(CameraShake, ZeroFadeTimesJumpAndTheShakeNeverOutlivesItsFades) {
  TestWorld test;
  auto& shaker = test.world().CreateObject("Camera").AddComponent<CameraShake>();
  shaker.ShakeOnce(3, 2, 0, 0.5f);
  test.Step();
  ASSERT_EQ(shaker.shakes().size(), 1u);
  // One frame of the 0.5 s fade-out has already passed: 1 - 0.0167 / 0.5 is about 0.967.
  EXPECT_NEAR(shaker.shakes().front().fade(), 1.0f - (1.0f / 60) / 0.5f, 1e-4f) << "started at its peak";
  test.StepSeconds(0.5);
  EXPECT_TRUE(shaker.shakes().empty());
}

TEST(CameraShake, SeveralShakesAddUp) {
  const int frames = 40;
  // Each shake's noise comes from the order of requests, so a silent first shake stands in for the
  // other one and keeps the second on its own curves.
  auto both = Record(3, frames, [](CameraShake& s) {
    s.ShakeOnce(2, 5, 0.3f, 0.1f);
    s.ShakeOnce(5, 3, 0.2f, 0.4f);
  });
  auto first = Record(3, frames, [](CameraShake& s) { s.ShakeOnce(2, 5, 0.3f, 0.1f); });
  auto second = Record(3, frames, [](CameraShake& s) {
    s.ShakeOnce(0, 5, 0.3f, 0.1f);
    s.ShakeOnce(5, 3, 0.2f, 0.4f);
  });
  for (size_t i = 0; i < static_cast<size_t>(frames); ++i) {
    Vec3 sum = first[i].position + second[i].position;
    EXPECT_NEAR(both[i].position.x, sum.x, 1e-5f) << "frame " << i;
    EXPECT_NEAR(both[i].position.y, sum.y, 1e-5f) << "frame " << i;
    EXPECT_NEAR(both[i].rotation.z, first[i].rotation.z + second[i].rotation.z, 1e-4f) << "frame " << i;
  }
  // Two silent recordings would also add up, so both must be shown to move.
  EXPECT_NE(first[10].position, Vec3(0));
  EXPECT_NE(second[10].position, Vec3(0));
}

TEST(CameraShake, OffsetsAreTheSameForTheSameSeedAndDifferForAnother) {
  // The fade-in lasts 2 s and the recordings 1 s, so the shake is alive in each recorded frame.
  auto shake = [](CameraShake& s) { s.ShakeOnce(5, 3, 2, 1); };
  auto a = Record(11, 60, shake);
  auto b = Record(11, 60, shake);
  auto c = Record(12, 60, shake);
  int differing = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].position, b[i].position);
    EXPECT_EQ(a[i].rotation, b[i].rotation);
    if (a[i].position != c[i].position) ++differing;
  }
  // A few frames may coincide; more than 50 of the 60 must differ.
  EXPECT_GT(differing, 50);
}

TEST(CameraShake, InfluenceScalesTheOffsetsAndTimeScaleZeroFreezesThem) {
  TestWorld test;
  auto& shaker = test.world().CreateObject("Camera").AddComponent<CameraShake>();
  // Influence multiplies each axis separately. A zero therefore silences its axis exactly, which
  // is why the checks below need no tolerance.
  shaker.SetPositionInfluence({0, 1, 0});
  shaker.SetRotationInfluence({0, 0, 0});
  shaker.ShakeOnce(2, 4, 1, 1);
  test.Step(20);
  Vec3 offset = shaker.positionOffset();
  EXPECT_EQ(offset.x, 0.0f);
  EXPECT_NE(offset.y, 0.0f);
  EXPECT_EQ(shaker.rotationOffset(), Vec3(0));

  // Frames go on but no time passes in them. The offset must hold its value rather than drop to
  // zero, and the shake must stay in the list.
  test.world().time().SetTimeScale(0);
  test.Step(30);
  EXPECT_EQ(shaker.positionOffset(), offset);
  ASSERT_EQ(shaker.shakes().size(), 1u);
}

TEST(CameraShake, FindReturnsTheShakerOfAnActiveObject) {
  TestWorld test;
  EXPECT_EQ(CameraShake::Find(test.world()), nullptr);
  auto& shaker = test.world().CreateObject("Camera").AddComponent<CameraShake>();
  EXPECT_EQ(CameraShake::Find(test.world()), &shaker);
  // Deactivating the object is enough to hide the shaker from Find, although the component still
  // exists.
  shaker.gameObject().SetActive(false);
  EXPECT_EQ(CameraShake::Find(test.world()), nullptr);
}

}  // namespace
}  // namespace engine::testing

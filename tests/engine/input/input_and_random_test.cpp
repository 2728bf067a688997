/*
 * Covers two unrelated engine pieces: input state fed by queued events, and the seeded random
 * generator. The input tests queue an event, call BeginFrame to apply it and then read the state,
 * while the random test compares generators and samples their ranges.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/input/input.h"
#include "engine/random/random.h"

namespace engine::testing {
namespace {

TEST(Input, EventsApplyAtTheNextFrameAndEdgesLastOneFrame) {
  Input input;
  input.QueuePointerDown({10, 20});
  EXPECT_FALSE(input.pointerHeld()) << "nothing changes before the input stage";
  input.BeginFrame();
  EXPECT_TRUE(input.pointerDown());
  EXPECT_TRUE(input.pointerHeld());
  EXPECT_EQ(input.pointerPosition(), Vec2(10, 20));
  EXPECT_EQ(input.touchCount(), 1);

  input.QueuePointerMove({13, 24});
  input.BeginFrame();
  EXPECT_FALSE(input.pointerDown());
  EXPECT_TRUE(input.pointerHeld());
  // The delta is the move since the previous frame: 13 - 10 and 24 - 20.
  EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(3, 4));
  EXPECT_EQ(input.GetTouch(0).phase, PointerPhase::Moved);

  input.QueuePointerUp({13, 24});
  input.BeginFrame();
  EXPECT_TRUE(input.pointerUp());
  EXPECT_FALSE(input.pointerHeld());
  input.BeginFrame();
  EXPECT_FALSE(input.pointerUp());
  EXPECT_EQ(input.touchCount(), 0);
}

TEST(Input, KeysReportHeldAndEdges) {
  Input input;
  input.QueueKeyDown(Key::W);
  input.BeginFrame();
  EXPECT_TRUE(input.GetKeyDown(Key::W));
  EXPECT_TRUE(input.GetKey(Key::W));
  input.BeginFrame();
  EXPECT_FALSE(input.GetKeyDown(Key::W));
  EXPECT_TRUE(input.GetKey(Key::W));
  input.QueueKeyUp(Key::W);
  input.BeginFrame();
  EXPECT_TRUE(input.GetKeyUp(Key::W));
  EXPECT_FALSE(input.GetKey(Key::W));
}

TEST(Random, SameSeedSameSequenceAndRangesHold) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    uint32_t va = a.NextUInt();
    EXPECT_EQ(va, b.NextUInt());
    // One difference in a hundred draws is enough, so a chance match between the seeds does no
    // harm.
    differs |= va != c.NextUInt();
  }
  EXPECT_TRUE(differs);

  Random r(7);
  std::map<int, int> counts;
  for (int i = 0; i < 9000; ++i) {
    // The integer range leaves out its upper end, so this yields -1, 0 or 1; the float check below
    // accepts both ends.
    int v = r.Range(-1, 2);
    ASSERT_GE(v, -1);
    ASSERT_LE(v, 1);
    ++counts[v];
    float f = r.Range(-2.5f, 2.5f);
    ASSERT_GE(f, -2.5f);
    ASSERT_LE(f, 2.5f);
  }
  for (auto [value, count] : counts)
    EXPECT_NEAR(count, 3000, 250) << value;
  EXPECT_EQ(r.Range(5, 5), 5);
}

}  // namespace
}  // namespace engine::testing

/*
 * Feeds pointer events to a simulated world and reads the drag that the input manager reports for
 * each frame. The delta is the raw pixel movement since the previous frame, and the normalised one
 * is its direction. Frames with a press, a release or no movement must give zero.
 */
#include "game/framework/input_manager.h"

#include <gtest/gtest.h>

#include "engine/testing/test_world.h"

namespace game {
namespace {

using engine::Vec2;
using engine::World;
using engine::testing::TestWorld;

struct DragCase {
  bool invertVertical;
  Vec2 delta;
  Vec2 normalized;
};

class InputManagerTest : public ::testing::TestWithParam<DragCase> {};

TEST_P(InputManagerTest, ADragGivesRawPixelsAndTheirDirectionAndNothingOnPressOrRelease) {
  const DragCase& c = GetParam();
  TestWorld test([&](World& world) {
    // The flag is set while the world is being built, so it holds from the first frame on.
    world.CreateObject("Input").AddComponent<InputManager>().invertVertical = c.invertVertical;
  });
  auto delta = [] { return InputManager::Instance().InputDelta(); };
  auto normalized = [] { return InputManager::Instance().InputDeltaNormalized(); };

  test.PointerDown(Vec2(100, 200));
  test.Step();
  EXPECT_EQ(delta(), Vec2(0)) << "the frame the pointer goes down";
  test.Step();
  EXPECT_EQ(delta(), Vec2(0)) << "held without movement";

  // From (100, 200) to (103, 204) is (3, 4), of length 5, so the direction is (0.6, 0.8).
  test.PointerMove(Vec2(103, 204));
  test.Step();
  EXPECT_EQ(delta(), c.delta);
  EXPECT_NEAR(normalized().x, c.normalized.x, 1e-6);
  EXPECT_NEAR(normalized().y, c.normalized.y, 1e-6);

  test.Step();
  EXPECT_EQ(delta(), Vec2(0)) << "measured from the last frame's position";
  // The release happens far from the last position, and that jump must not be reported as a drag.
  test.PointerUp(Vec2(150, 250));
  test.Step();
  EXPECT_EQ(delta(), Vec2(0));
  EXPECT_EQ(normalized(), Vec2(0));

  // A new press starts from where it goes down, not from the old pointer position.
  test.PointerDown(Vec2(10, 10));
  test.Step();
  EXPECT_EQ(delta(), Vec2(0));
}

// Both cases make the same pointer movement. Inversion flips the sign of y and leaves x alone.
INSTANTIATE_TEST_SUITE_P(Directions, InputManagerTest,
                         ::testing::Values(DragCase{false, Vec2(3, 4), Vec2(0.6f, 0.8f)},
                                           DragCase{true, Vec2(3, -4), Vec2(0.6f, -0.8f)}));

}  // namespace
}  // namespace game

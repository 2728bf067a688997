/*
 * Checks how a world swaps one scene for another: a load asked of the world is a request that the
 * next step carries out, objects marked to survive are kept along with their children, and the
 * rest of the old scene is destroyed. The tests register builder functions, hold Refs to objects
 * of the running scene, request a load and step. Afterwards the Refs and searches tell survivors
 * from destroyed objects, and logged probe callbacks are counted.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/testing/test_world.h"
#include "support/probe.h"

namespace engine::testing {
namespace {

// Has no behaviour; it gives the tests a component type to search for.
class Marker : public Component {};

TEST(Scenes, LoadReplacesTheSceneAtTheEndOfTheFrameAndKeepsSurvivors) {
  CallLog calls;
  TestWorld test;
  test.AddScene("First", [&](World& world) {
    world.CreateObject("Old").AddComponent<Probe>(calls, "old");
    GameObject& root = world.CreateObject("Root");
    root.AddComponent<Marker>();
    world.DontDestroyOnLoad(root);
  });
  test.AddScene("Second", [&](World& world) { world.CreateObject("New").AddComponent<Probe>(calls, "new"); });
  // This helper has finished loading when it returns, as the lookups below need the objects right
  // away.
  test.LoadScene("First");
  Ref<Probe> old = test.world().FindObjectOfType<Probe>();
  Ref<Marker> survivor = test.world().FindObjectOfType<Marker>();
  test.Step();

  test.world().LoadScene("Second");
  EXPECT_EQ(test.world().activeScene().name(), "First");
  test.Step();
  EXPECT_EQ(test.world().activeScene().name(), "Second");
  // First was added earlier and holds index 0.
  EXPECT_EQ(test.world().activeScene().buildIndex(), 1);
  EXPECT_FALSE(old);
  EXPECT_TRUE(survivor);
  EXPECT_EQ(calls.With("old.OnDestroy").size(), 1u);
  EXPECT_EQ(calls.With("new.Awake").size(), 1u);
}

TEST(Scenes, ReloadingByBuildIndexGivesAFreshScene) {
  // Counts runs of the builder: one for the initial scene and one for the reload.
  int builds = 0;
  TestWorld test([&](World& world) {
    ++builds;
    world.CreateObject("Thing").AddComponent<Marker>();
  });
  Ref<Marker> first = test.world().FindObjectOfType<Marker>();
  uint64_t handle = test.world().activeScene().handle();
  test.world().LoadScene(test.world().activeScene().buildIndex());
  test.Step();
  EXPECT_EQ(builds, 2);
  EXPECT_FALSE(first);
  EXPECT_TRUE(test.world().FindObjectOfType<Marker>());
  // Name and index stay the same on a reload, so the handle identifies one loading of a scene
  // rather than the scene itself.
  EXPECT_NE(test.world().activeScene().handle(), handle);
}

TEST(Scenes, UnknownScenesAreLoggedAndNothingChanges) {
  TestWorld test([](World& world) { world.CreateObject("Thing").AddComponent<Marker>(); });
  test.world().LoadScene("Nowhere");
  // One scene is registered, so 7 is out of range; the bad name and the bad index log one error
  // each.
  test.world().LoadScene(7);
  test.Step();
  EXPECT_EQ(test.log().Count(LogLevel::Error), 2);
  EXPECT_EQ(test.world().activeScene().name(), "Test");
  EXPECT_TRUE(test.world().FindObjectOfType<Marker>());
}

TEST(Scenes, ObjectsParentedUnderASurvivorSurviveWithIt) {
  TestWorld test;
  test.AddScene("A", [](World&) {});
  test.AddScene("B", [](World&) {});
  test.LoadScene("A");
  GameObject& holder = test.world().CreateObject("Holder");
  test.world().DontDestroyOnLoad(holder);
  GameObject& child = test.world().CreateObject("Child");
  child.AddComponent<Marker>();
  // The child was never marked itself and survives only through its new parent. Left has neither a
  // mark nor a surviving parent.
  child.transform().SetParent(&holder.transform());
  GameObject& left = test.world().CreateObject("Left");
  Ref<GameObject> leftRef = left;

  test.world().LoadScene("B");
  test.Step();
  EXPECT_TRUE(test.world().FindObjectOfType<Marker>());
  EXPECT_EQ(holder.transform().childCount(), 1);
  EXPECT_FALSE(leftRef);
}

}  // namespace
}  // namespace engine::testing

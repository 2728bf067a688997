#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/log/log_capture.h"
#include "engine/testing/test_world.h"
#include "support/probe.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

class LifecycleTest : public ::testing::Test {
 protected:
  CallLog calls;
  TestWorld test;
};

TEST_F(LifecycleTest, InstantiateRunsAwakeAndOnEnableBeforeReturningAndStartBeforeFirstUpdate) {
  Template source("Thing", [this](GameObject& root) {
    root.AddComponent<Probe>(calls, "a");
    root.AddComponent<Probe>(calls, "b");
  });
  source.Instantiate();
  EXPECT_THAT(calls.entries(), ElementsAre("a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"));

  calls.Clear();
  test.Step();
  EXPECT_EQ(calls.With("a.Start").size(), 1u);
  auto entries = calls.entries();
  auto start = std::find(entries.begin(), entries.end(), "a.Start");
  auto update = std::find(entries.begin(), entries.end(), "a.Update");
  ASSERT_NE(update, entries.end());
  EXPECT_LT(start, update);
}

TEST_F(LifecycleTest, FrameCallsComeInTheDocumentedOrder) {
  test.world().CreateObject("P").AddComponent<Probe>(calls, "p");
  test.Step();  // 1/60 s: Start, and no fixed step of 0.02 s is due yet
  EXPECT_THAT(calls.entries(), ElementsAre("p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"));
  calls.Clear();
  test.Step();  // 1/30 s in all: one fixed step is due, and it comes first
  EXPECT_THAT(calls.entries(), ElementsAre("p.FixedUpdate", "p.Update", "p.LateUpdate"));
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTimeAndStopAtTimeScaleZero) {
  test.world().CreateObject("P").AddComponent<Probe>(calls, "p");
  test.Step(6);  // 0.1 s
  EXPECT_EQ(calls.With("p.FixedUpdate").size(), 5u);
  calls.Clear();
  test.world().time().SetTimeScale(0);
  test.Step(30);
  EXPECT_TRUE(calls.With("p.FixedUpdate").empty());
  EXPECT_EQ(calls.With("p.Update").size(), 30u) << "frames go on at time scale 0";
}

TEST_F(LifecycleTest, AwakeRunsForDisabledComponentButStartWaitsUntilEnabled) {
  GameObject& object = test.world().CreateObject("O");
  object.SetActive(false);
  auto& probe = object.AddComponent<Probe>(calls, "p");
  probe.SetEnabled(false);
  EXPECT_TRUE(calls.entries().empty()) << "an inactive object gets no calls";

  object.SetActive(true);
  EXPECT_THAT(calls.entries(), ElementsAre("p.Awake"));
  test.Step(3);
  EXPECT_THAT(calls.entries(), ElementsAre("p.Awake")) << "no Start or Update while disabled";

  probe.SetEnabled(true);
  test.Step();
  EXPECT_THAT(calls.With("p.Start"), ElementsAre("p.Start"));
  EXPECT_EQ(calls.With("p.Update").size(), 1u);
}

TEST_F(LifecycleTest, ReactivationCallsOnEnableAgainButNeverAwakeOrStartAgain) {
  GameObject& object = test.world().CreateObject("O");
  object.AddComponent<Probe>(calls, "p");
  test.Step();
  object.SetActive(false);
  object.SetActive(true);
  test.Step();
  EXPECT_EQ(calls.With("p.Awake").size(), 1u);
  EXPECT_EQ(calls.With("p.Start").size(), 1u);
  EXPECT_EQ(calls.With("p.OnEnable").size(), 2u);
  EXPECT_EQ(calls.With("p.OnDisable").size(), 1u);
}

TEST_F(LifecycleTest, ChildrenFollowTheirParentsActiveState) {
  GameObject& parent = test.world().CreateObject("Parent");
  GameObject& child = test.world().CreateObject("Child", &parent.transform());
  child.AddComponent<Probe>(calls, "c");
  parent.SetActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  EXPECT_THAT(calls.entries(), ElementsAre("c.Awake", "c.OnEnable", "c.OnDisable"));

  // A child re-parented under an active object becomes active at once.
  GameObject& other = test.world().CreateObject("Other");
  child.transform().SetParent(&other.transform());
  EXPECT_TRUE(child.activeInHierarchy());
  EXPECT_EQ(calls.With("c.OnEnable").size(), 2u);
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndTakesChildren) {
  GameObject& parent = test.world().CreateObject("Parent");
  parent.AddComponent<Probe>(calls, "p");
  GameObject& child = test.world().CreateObject("Child", &parent.transform());
  auto& childProbe = child.AddComponent<Probe>(calls, "c");
  Ref<GameObject> parentRef = parent;
  Ref<Probe> childRef = childProbe;
  test.Step();
  calls.Clear();

  test.world().Destroy(parent);
  EXPECT_TRUE(parentRef) << "still there until the end of the frame";
  test.Step();
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_TRUE(childRef.IsDestroyed());
  EXPECT_THROW(childRef->enabled(), MissingReferenceError);
  EXPECT_THAT(calls.With("p.OnD"), ElementsAre("p.OnDisable", "p.OnDestroy"));
  EXPECT_THAT(calls.With("c.OnD"), ElementsAre("c.OnDisable", "c.OnDestroy"));
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
  GameObject& object = test.world().CreateObject("O");
  auto& probe = object.AddComponent<Probe>(calls, "p");
  Ref<Probe> ref = probe;
  test.world().Destroy(probe);
  test.Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(object.GetComponent<Probe>(), nullptr);
  EXPECT_EQ(calls.With("p.OnDestroy").size(), 1u);
}

class Spawner : public Component {
 public:
  explicit Spawner(CallLog& log) : log_(log) {}

 protected:
  void Update() override {
    if (spawned_) return;
    spawned_ = true;
    world().CreateObject("Late").AddComponent<Probe>(log_, "late");
  }

 private:
  CallLog& log_;
  bool spawned_ = false;
};

TEST_F(LifecycleTest, ObjectsMadeDuringUpdateStartOnTheNextFrameBeforeTheirFirstUpdate) {
  test.world().CreateObject("S").AddComponent<Spawner>(calls);
  test.Step();
  EXPECT_THAT(calls.entries(), ElementsAre("late.Awake", "late.OnEnable"));
  test.Step();
  auto late = calls.With("late.");
  ASSERT_GE(late.size(), 4u);
  EXPECT_EQ(late[2], "late.Start");
  EXPECT_EQ(late[3], "late.Update");
}

class Thrower : public Component {
 protected:
  void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(LifecycleTest, AnExceptionEndsOneCallAndTheFrameGoesOn) {
  test.world().CreateObject("T").AddComponent<Thrower>();
  test.world().CreateObject("P").AddComponent<Probe>(calls, "p");
  test.Step(2);
  EXPECT_EQ(test.log().CountContaining(LogLevel::Exception, "boom"), 2);
  EXPECT_EQ(calls.With("p.Update").size(), 2u);
}

class Quiet : public Component {};

TEST_F(LifecycleTest, ComponentsWithoutAnUpdateLeaveTheUpdateStep) {
  auto& quiet = test.world().CreateObject("Q").AddComponent<Quiet>();
  test.Step(2);
  // The base versions removed it from every step on the first frame; nothing else to observe but
  // that it still counts as live and enabled.
  EXPECT_TRUE(quiet.isActiveAndEnabled());
}

TEST_F(LifecycleTest, FindObjectsOfTypeSeesOnlyActiveObjects) {
  GameObject& a = test.world().CreateObject("A");
  a.AddComponent<Probe>(calls, "a");
  GameObject& b = test.world().CreateObject("B");
  b.AddComponent<Probe>(calls, "b").SetEnabled(false);
  GameObject& c = test.world().CreateObject("C");
  c.AddComponent<Probe>(calls, "c");
  c.SetActive(false);
  auto found = test.world().FindObjectsOfType<Probe>();
  ASSERT_EQ(found.size(), 2u)
      << "a disabled component on an active object is found; an inactive object is not";
  EXPECT_EQ(&found[0]->gameObject(), &a);
  EXPECT_EQ(&found[1]->gameObject(), &b);
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

class Service : public Component {};

class Client : public Component {
 public:
  bool foundInAwake = false;

 protected:
  void Awake() override { foundInAwake = world().FindObjectOfType<Service>() != nullptr; }
};

TEST(SceneConstruction, ObjectsOfABuildFindEachOtherFromAwakeWhateverTheirOrder) {
  Client* client = nullptr;
  TestWorld test([&](World& world) {
    client = &world.CreateObject("Client").AddComponent<Client>();
    GameObject& holder = world.CreateObject("Holder");
    world.CreateObject("Service", &holder.transform()).AddComponent<Service>();
  });
  EXPECT_TRUE(client->foundInAwake);
}

TEST(SceneConstruction, AnExistingObjectParentedIntoATemplateIsActiveAgainAfterwards) {
  CallLog calls;
  TestWorld test;
  GameObject& existing = test.world().CreateObject("Existing");
  existing.AddComponent<Probe>(calls, "e");
  Template wrapper("Wrapper", [&](GameObject& root) { existing.transform().SetParent(&root.transform()); });
  wrapper.Instantiate();
  EXPECT_TRUE(existing.activeInHierarchy());
  EXPECT_EQ(calls.With("e.OnEnable").size(), 2u);
}

}  // namespace
}  // namespace engine::testing

/*
 * Checks when a world calls its components' methods, which components take part in which step, and
 * how objects, components and systems are found and torn down. Probes write their calls to a
 * shared CallLog, and most tests build objects, step the world and compare the log with the
 * expected order. Frames last 1/60 s unless set otherwise, while fixed steps come every 0.02 s of
 * scaled time, so the number of frames stepped decides whether a FixedUpdate is due. Destruction
 * waits for the end of a frame, so those tests step once before looking.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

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
  // Must stay above the world: members are destroyed in reverse order, and probes still write to
  // the log while the world is torn down.
  CallLog calls;
  TestWorld test;
};

TEST_F(LifecycleTest, InstantiateRunsAwakeAndOnEnableBeforeReturningAndStartBeforeFirstUpdate) {
  Template source("Thing", [this](GameObject& root) {
    root.AddComponent<Probe>(calls, "a");
    root.AddComponent<Probe>(calls, "b");
  });
  source.Instantiate();
  // Awake and OnEnable come in pairs, one component after the other, and not as two passes over
  // the object.
  EXPECT_THAT(calls.entries(), ElementsAre("a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"));

  calls.Clear();
  test.Step();
  // Start is known to be in the log after this check, so the search below cannot return end() for
  // it.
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
  // Six frames make 0.1 s, which holds five fixed steps of 0.02 s.
  EXPECT_EQ(calls.With("p.FixedUpdate").size(), 5u);
  calls.Clear();
  test.world().time().SetTimeScale(0);
  test.Step(30);
  EXPECT_TRUE(calls.With("p.FixedUpdate").empty());
  EXPECT_EQ(calls.With("p.Update").size(), 30u) << "frames go on at time scale 0";
}

TEST_F(LifecycleTest, AwakeRunsForDisabledComponentButStartWaitsUntilEnabled) {
  GameObject& object = test.world().CreateObject("O");
  // Deactivated before the component is added, so that adding it cannot already run Awake.
  object.SetActive(false);
  auto& probe = object.AddComponent<Probe>(calls, "p");
  probe.SetEnabled(false);
  EXPECT_TRUE(calls.entries().empty()) << "an inactive object gets no calls";

  object.SetActive(true);
  // Activation brings Awake even to a disabled component, but OnEnable is held back with Start.
  EXPECT_THAT(calls.entries(), ElementsAre("p.Awake"));
  test.Step(3);
  EXPECT_THAT(calls.entries(), ElementsAre("p.Awake")) << "no Start or Update while disabled";

  probe.SetEnabled(true);
  test.Step();
  EXPECT_THAT(calls.With("p.Start"), ElementsAre("p.Start"));
  // The frame that runs the delayed Start also runs the first Update, so one step gives one of
  // each.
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
  // Once when the component was added and once on reactivation; both changes of state acted at
  // once, without a step between them.
  EXPECT_EQ(calls.With("p.OnEnable").size(), 2u);
  EXPECT_EQ(calls.With("p.OnDisable").size(), 1u);
}

TEST_F(LifecycleTest, ChildrenFollowTheirParentsActiveState) {
  GameObject& parent = test.world().CreateObject("Parent");
  GameObject& child = test.world().CreateObject("Child", &parent.transform());
  child.AddComponent<Probe>(calls, "c");
  parent.SetActive(false);
  // The child's own flag stays true; whether it is active in the hierarchy depends on its parents
  // as well.
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  EXPECT_THAT(calls.entries(), ElementsAre("c.Awake", "c.OnEnable", "c.OnDisable"));

  // A child re-parented under an active object becomes active at once.
  GameObject& other = test.world().CreateObject("Other");
  // The first parent is still inactive, so moving to the active one is what brings the second
  // OnEnable.
  child.transform().SetParent(&other.transform());
  EXPECT_TRUE(child.activeInHierarchy());
  EXPECT_EQ(calls.With("c.OnEnable").size(), 2u);
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndTakesChildren) {
  GameObject& parent = test.world().CreateObject("Parent");
  parent.AddComponent<Probe>(calls, "p");
  GameObject& child = test.world().CreateObject("Child", &parent.transform());
  auto& childProbe = child.AddComponent<Probe>(calls, "c");
  // A Ref does not keep its object alive; it turns false once the object has been destroyed.
  Ref<GameObject> parentRef = parent;
  Ref<Probe> childRef = childProbe;
  test.Step();
  // Drops the calls of setup and of the first frame, so that what follows belongs to the frame of
  // the destruction.
  calls.Clear();

  test.world().Destroy(parent);
  EXPECT_TRUE(parentRef) << "still there until the end of the frame";
  test.Step();
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_TRUE(childRef.IsDestroyed());
  // Access through a dead Ref throws instead of reaching into freed memory.
  EXPECT_THROW(childRef->enabled(), MissingReferenceError);
  // OnDisable and OnDestroy share the text "OnD", so one query returns both in the order in which
  // they came.
  EXPECT_THAT(calls.With("p.OnD"), ElementsAre("p.OnDisable", "p.OnDestroy"));
  EXPECT_THAT(calls.With("c.OnD"), ElementsAre("c.OnDisable", "c.OnDestroy"));
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
  GameObject& object = test.world().CreateObject("O");
  auto& probe = object.AddComponent<Probe>(calls, "p");
  Ref<Probe> ref = probe;
  // Destroying a component is deferred like destroying an object, so the step below is needed
  // before the checks.
  test.world().Destroy(probe);
  test.Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(object.GetComponent<Probe>(), nullptr);
  EXPECT_EQ(calls.With("p.OnDestroy").size(), 1u);
}

// Makes a probe the first time its step comes.
class Spawner : public Component {
 public:
  explicit Spawner(CallLog& log) : log_(log) {}

 protected:
  // The base overrides no step itself; a subclass picks the step by overriding it and calling
  // this.
  void SpawnOnce() {
    if (spawned_) return;
    // The guard makes one probe however many steps follow, so the expected log holds the calls of
    // a single object.
    spawned_ = true;
    world().CreateObject("Late").AddComponent<Probe>(log_, "late");
  }

 private:
  CallLog& log_;
  bool spawned_ = false;
};
class UpdateSpawner : public Spawner {
 public:
  using Spawner::Spawner;

 protected:
  void Update() override { SpawnOnce(); }
};
class FixedSpawner : public Spawner {
 public:
  using Spawner::Spawner;

 protected:
  void FixedUpdate() override { SpawnOnce(); }
};

TEST_F(LifecycleTest, ObjectsMadeDuringUpdateStartOnTheNextFrameBeforeItsPhysicsStep) {
  test.world().CreateObject("S").AddComponent<UpdateSpawner>(calls);
  test.Step();  // 1/60 s: no fixed step yet
  // The probe gets neither Update nor LateUpdate in the frame that made it; those wait until after
  // its Start.
  EXPECT_THAT(calls.entries(), ElementsAre("late.Awake", "late.OnEnable"));
  test.Step();  // 1/30 s: a fixed step is due, and Start comes before it
  EXPECT_THAT(calls.With("late."), ElementsAre("late.Awake", "late.OnEnable", "late.Start",
                                               "late.FixedUpdate", "late.Update", "late.LateUpdate"));
}

TEST(FrameOrder, ObjectsMadeInAPhysicsStepStartBeforeTheNextStepOfTheSameFrame) {
  TestWorldOptions options;
  // At 0.02 s per fixed step, 0.04 s holds two: the first makes the probe, and the second finds it
  // there.
  options.frameTime = 0.04;  // two fixed steps per frame
  CallLog calls;             // outlives the world, whose teardown still calls the probe
  TestWorld test(options);
  test.world().CreateObject("S").AddComponent<FixedSpawner>(calls);
  test.Step();
  // One FixedUpdate is expected, not two: the step that made the probe does not run it, and Start
  // comes before the next step does.
  EXPECT_THAT(calls.entries(), ElementsAre("late.Awake", "late.OnEnable", "late.Start", "late.FixedUpdate",
                                           "late.Update", "late.LateUpdate"));
}

class Thrower : public Component {
 protected:
  void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(LifecycleTest, AnExceptionEndsOneCallAndTheFrameGoesOn) {
  test.world().CreateObject("T").AddComponent<Thrower>();
  test.world().CreateObject("P").AddComponent<Probe>(calls, "p");
  test.Step(2);
  // One entry per frame: the component that threw stays in its step and is called again in the
  // second frame.
  EXPECT_EQ(test.log().CountContaining(LogLevel::Exception, "boom"), 2);
  EXPECT_EQ(calls.With("p.Update").size(), 2u);
}

// Step membership follows the most-derived class that overrides a step, wherever that class calls up to.
// Three levels: the base overrides Update, the middle overrides nothing, the leaf overrides and calls up,
// and every level calls up to the one below, down to Component's own.
class StepBase : public Component {
 public:
  explicit StepBase(CallLog& log) : log_(log) {}

 protected:
  void Update() override {
    log_.Add("base.Update");
    // Reaching Component's own Update must not take the component out of the step, or it would be
    // called in the first frame only.
    Component::Update();
  }
  CallLog& log_;
};
// Adds nothing but the constructor, so its Update is the one inherited from StepBase.
class StepMiddle : public StepBase {
 public:
  using StepBase::StepBase;
};
class StepLeaf final : public StepMiddle {
 public:
  using StepMiddle::StepMiddle;

 private:
  // Being private does not stop the call: access is checked on the type through which a virtual
  // method is called, not on the override.
  void Update() override {
    log_.Add("leaf.Update");
    StepMiddle::Update();
  }
};
// Nobody below overrides anything; the leaf's LateUpdate calls Component's own.
class Quiet : public Component {};
class QuietLeaf : public Quiet {};
class CallsComponentsOwn : public Component {
 public:
  explicit CallsComponentsOwn(CallLog& log) : log_(log) {}

 protected:
  void LateUpdate() override {
    log_.Add("own.LateUpdate");
    // The same call up as in StepBase, for another step and with no class in between.
    Component::LateUpdate();
  }
  CallLog& log_;
};
class OnlyFixed : public Component {
 protected:
  void FixedUpdate() override {}
};
class OnlyGui : public Component {
 protected:
  void OnGUI() override {}
};

TEST_F(LifecycleTest, ACallUpTheHierarchyKeepsTheComponentInItsStep) {
  test.world().CreateObject("Leaf").AddComponent<StepLeaf>(calls);
  test.world().CreateObject("Middle").AddComponent<StepMiddle>(calls);
  test.world().CreateObject("Own").AddComponent<CallsComponentsOwn>(calls);
  test.Step(3);
  EXPECT_EQ(calls.With("leaf.Update").size(), 3u);
  // Three frames give three calls through the leaf and three for the object of the middle class: 3
  // + 3 = 6.
  EXPECT_EQ(calls.With("base.Update").size(), 6u) << "through the leaf and for the middle class itself";
  EXPECT_EQ(calls.With("own.LateUpdate").size(), 3u);
}

TEST_F(LifecycleTest, OnlyComponentsThatOverrideAStepJoinIt) {
  using Steps = std::array<size_t, 4>;  // Update, FixedUpdate, LateUpdate, OnGUI
  // A case adds one component to an object and states how many members each of the four steps
  // should then have, so the numbers are 0 or 1.
  struct Case {
    const char* name;
    std::function<void(GameObject&)> add;
    Steps members;
  };
  const Case cases[] = {
      {"nobody overrides", [](GameObject& o) { o.AddComponent<Quiet>(); }, {0, 0, 0, 0}},
      {"nobody overrides, two levels", [](GameObject& o) { o.AddComponent<QuietLeaf>(); }, {0, 0, 0, 0}},
      {"a base overrides Update", [this](GameObject& o) { o.AddComponent<StepMiddle>(calls); }, {1, 0, 0, 0}},
      {"the leaf overrides Update", [this](GameObject& o) { o.AddComponent<StepLeaf>(calls); }, {1, 0, 0, 0}},
      {"FixedUpdate only", [](GameObject& o) { o.AddComponent<OnlyFixed>(); }, {0, 1, 0, 0}},
      {"LateUpdate only", [this](GameObject& o) { o.AddComponent<CallsComponentsOwn>(calls); }, {0, 0, 1, 0}},
      {"OnGUI only", [](GameObject& o) { o.AddComponent<OnlyGui>(); }, {0, 0, 0, 1}},
      {"three of the steps", [this](GameObject& o) { o.AddComponent<Probe>(calls, "p"); }, {1, 1, 1, 0}},
  };
  // Must keep the order of the Steps array, because the loop below pairs the two by index.
  const UpdatePhase phases[] = {UpdatePhase::Update, UpdatePhase::FixedUpdate, UpdatePhase::LateUpdate,
                                UpdatePhase::Gui};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh world for each case keeps members of earlier cases out of the counts.
    TestWorld world;
    GameObject& object = world.world().CreateObject("O");
    c.add(object);
    // The counts are read after three frames, so that a component which left a step once it had
    // been called would show up as missing.
    world.Step(3);
    Steps members{};
    for (size_t i = 0; i < members.size(); ++i)
      members[i] = world.world().StepMemberCount(phases[i]);
    EXPECT_EQ(members, c.members);
    // Joining no step is not the same as being off: even a component with no overrides stays
    // active and enabled.
    EXPECT_TRUE(object.components().front()->isActiveAndEnabled());
  }
}

TEST_F(LifecycleTest, FindObjectsOfTypeSeesOnlyActiveObjects) {
  GameObject& a = test.world().CreateObject("A");
  a.AddComponent<Probe>(calls, "a");
  GameObject& b = test.world().CreateObject("B");
  b.AddComponent<Probe>(calls, "b").SetEnabled(false);
  GameObject& c = test.world().CreateObject("C");
  c.AddComponent<Probe>(calls, "c");
  // This component is enabled; it is the inactive object that hides it from the search.
  c.SetActive(false);
  auto found = test.world().FindObjectsOfType<Probe>();
  ASSERT_EQ(found.size(), 2u)
      << "a disabled component on an active object is found; an inactive object is not";
  // The results come in the order in which the objects were created.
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
  // The answer is stored because it matters at this very moment: a later search would find the
  // service in any case.
  void Awake() override { foundInAwake = world().FindObjectOfType<Service>() != nullptr; }
};

TEST(SceneConstruction, ObjectsOfABuildFindEachOtherFromAwakeWhateverTheirOrder) {
  Client* client = nullptr;
  // The client is added before the service exists, and the service sits under another object, so
  // the search succeeds only if Awake is held back until the whole scene has been built.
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
  // The object is already live when it is moved under the root of a template that is still being
  // built.
  Template wrapper("Wrapper", [&](GameObject& root) { existing.transform().SetParent(&root.transform()); });
  wrapper.Instantiate();
  EXPECT_TRUE(existing.activeInHierarchy());
  // The first came when the probe was added; the second shows that the object was inactive during
  // the build and was enabled again after it.
  EXPECT_EQ(calls.With("e.OnEnable").size(), 2u);
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

class Base : public Component {};
class Derived : public Base {};
class Unrelated : public Component {};
// Has no tie to Component, so finding it needs a cast across the object and not just up the class
// tree.
struct Tagged {
  virtual ~Tagged() = default;
  int tag = 7;
};
// Tagged sits after Component in the object: a cast to it moves the pointer.
class Mixed : public Component, public Tagged {};
// Each N gives a distinct class, which is a cheap way to get many concrete types.
template <int N>
class Numbered : public Component {};

template <int... N>
void AddNumbered(GameObject& object, std::integer_sequence<int, N...>) {
  (object.AddComponent<Numbered<N>>(), ...);
}

// Finding by type remembers, per concrete type, whether it casts: the answers must stay those of
// dynamic_cast however often, in whatever order and on however many types they are asked.
TEST(ComponentsByType, FoundThroughBaseClassesAndInterfacesAsOftenAsAsked) {
  TestWorld test;
  GameObject& plain = test.world().CreateObject("Plain");
  Base& base = plain.AddComponent<Base>();
  GameObject& rich = test.world().CreateObject("Rich");
  Unrelated& unrelated = rich.AddComponent<Unrelated>();
  Derived& derived = rich.AddComponent<Derived>();
  Mixed& mixed = rich.AddComponent<Mixed>();
  // More concrete types than the memo first holds.
  AddNumbered(rich, std::make_integer_sequence<int, 40>());
  // The second round asks for the same types again, so remembered answers are checked as well as
  // first ones.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(plain.GetComponent<Base>(), &base);
    EXPECT_EQ(plain.GetComponent<Derived>(), nullptr) << "a base is not its derived class";
    // Unrelated was added earlier but is no Base, so the search has to pass over it to reach
    // Derived.
    EXPECT_EQ(rich.GetComponent<Base>(), &derived) << "the first that is a Base";
    EXPECT_EQ(rich.GetComponent<Unrelated>(), &unrelated);
    EXPECT_EQ(plain.GetComponent<Tagged>(), nullptr);
    Tagged* tagged = rich.GetComponent<Tagged>();
    // The static_cast applies the known offset of Tagged within Mixed; a pointer returned without
    // that shift would fail here, before the tag is read through it.
    ASSERT_EQ(tagged, static_cast<Tagged*>(&mixed));
    EXPECT_EQ(tagged->tag, 7);
    EXPECT_NE(rich.GetComponent<Numbered<39>>(), nullptr);
    // Three named components and 40 numbered ones make 43, as a search for Component matches them
    // all.
    EXPECT_EQ(rich.GetComponents<Component>().size(), 43u);
    EXPECT_EQ(test.world().FindObjectsOfType<Base>(), (std::vector<Base*>{&base, &derived}));
  }
}

// Each world keeps its own systems, however often and in whatever order they are asked for; a system
// that looks for another as its world goes away finds it, or nothing, never a freed one.
struct Counter : WorldSystem {
  // A system is built with the world it belongs to; the parameter is required even though the
  // counter has no use for it.
  explicit Counter(World& /*world*/) {}
  int count = 0;
};
struct Watcher : WorldSystem {
  explicit Watcher(World& world) : world_(world) {}
  // Reads what it finds: a freed counter shows under the address sanitizer.
  ~Watcher() override {
    // FindSystem is used because it just looks; System makes a missing system, which must not
    // happen while the world is going away.
    const Counter* counter = world_.FindSystem<Counter>();
    counterAtTeardown = counter ? counter->count : 0;
  }
  World& world_;
  // Static, so that it can be read after the watcher is gone; -1 means that no destructor has run
  // yet.
  static inline int counterAtTeardown = -1;
};

TEST(WorldSystems, EachWorldFindsItsOwnAndNoneOutlivesIt) {
  // Held by pointer so that the test can end this world while the second one lives on.
  auto first = std::make_unique<TestWorld>();
  TestWorld second;
  // Looking does not create: the counter exists only from the first call to System below.
  EXPECT_EQ(second.world().FindSystem<Counter>(), nullptr);
  first->world().System<Counter>().count = 1;
  second.world().System<Counter>().count = 2;
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(first->world().System<Counter>().count, 1);
    EXPECT_EQ(second.world().FindSystem<Counter>()->count, 2);
  }
  // Made after the counter, so both systems are present when the world is torn down.
  first->world().System<Watcher>();
  first.reset();
  // 1 means that the counter was still there and 0 that it was already out of reach; either is
  // accepted, so the test fixes no order of teardown.
  EXPECT_GE(Watcher::counterAtTeardown, 0);
  EXPECT_EQ(second.world().System<Counter>().count, 2);
}

}  // namespace
}  // namespace engine::testing

/*
 * Checks a component that runs registered callbacks from three lists, one for each of the fixed,
 * normal and late steps. Most tests register callbacks that append a name to calls_, step the
 * world and compare what was recorded. Callbacks are told apart by identity and not by the
 * function they wrap, and changes asked for during a pass are applied after it.
 */
#include "game/framework/update_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/testing/test_world.h"

namespace game {
namespace {

using engine::LogLevel;
using engine::World;
using engine::testing::TestWorld;

class UpdateManagerTest : public ::testing::Test {
 protected:
  UpdateManagerTest()
      : test_([](World& world) { world.CreateObject("Updates").AddComponent<UpdateManager>(); }) {
    test_.Step();
  }
  UpdateManager& updates() { return UpdateManager::Instance(); }
  // Makes a new callback with its own identity on each call, so a test that wants to stop one has
  // to keep the returned object. The name is captured by value because the callback outlives this
  // call.
  UpdateCallback Record(std::string name) {
    return UpdateCallback([this, name] { calls_.push_back(name); });
  }

  TestWorld test_;
  std::vector<std::string> calls_;
};

TEST_F(UpdateManagerTest, TheSameCallbackTwiceRunsTwiceAndOneStopRemovesOneRegistration) {
  UpdateCallback tick = Record("tick");
  UpdateCallback lookalike = tick;  // a copy is the same callback
  updates().StartUpdate(tick);
  updates().StartUpdate(tick);
  test_.Step();
  EXPECT_EQ(calls_.size(), 2u);
  // Takes away one of the two registrations, so the next step adds a single entry: 2 + 1 = 3.
  updates().StopUpdate(lookalike);
  test_.Step();
  EXPECT_EQ(calls_.size(), 3u);
  updates().StopUpdate(tick);
  updates().StopUpdate(tick);  // absent: no effect
  test_.Step();
  EXPECT_EQ(calls_.size(), 3u);
}

TEST_F(UpdateManagerTest, CallbacksMadeFromTheSameFunctionAreDifferentCallbacks) {
  auto function = [this] { calls_.push_back("tick"); };
  UpdateCallback first(function);
  UpdateCallback second(function);
  updates().StartUpdate(first);
  // The second callback wraps an equal function but is another callback, so this stop finds
  // nothing to remove and the first still runs.
  updates().StopUpdate(second);
  test_.Step();
  EXPECT_EQ(calls_.size(), 1u);
  EXPECT_THROW(updates().StartUpdate(UpdateCallback()), std::invalid_argument);
}

TEST_F(UpdateManagerTest, EachListRunsInItsOwnStepInRegistrationOrder) {
  updates().StartLateUpdate(Record("late"));
  updates().StartUpdate(Record("update 1"));
  updates().StartUpdate(Record("update 2"));
  updates().StartFixedUpdate(Record("fixed"));
  // One second holds 60 frames but 1 / 0.02 = 50 physics steps.
  test_.StepSeconds(1);
  auto count = [&](const std::string& name) { return std::count(calls_.begin(), calls_.end(), name); };
  EXPECT_EQ(count("update 1"), 60);
  EXPECT_EQ(count("late"), 60);
  EXPECT_EQ(count("fixed"), 50) << "one per physics step of 0.02 s";
  calls_.clear();
  // A physics step of 1 s is longer than a frame, which leaves the other two lists. "late" was
  // registered first yet comes last, because the step decides before the registration order does.
  test_.world().time().SetFixedDeltaTime(1);  // no physics step in the next frame
  test_.Step();
  EXPECT_EQ(calls_, (std::vector<std::string>{"update 1", "update 2", "late"}));
}

TEST_F(UpdateManagerTest, ChangesMadeDuringAPassWaitForItsEnd) {
  UpdateCallback later = Record("later");
  UpdateCallback added = Record("added");
  // Declared empty and captured by reference so that the callback can name itself; it is assigned
  // before it first runs.
  UpdateCallback self;
  self = UpdateCallback([&] {
    calls_.push_back("self");
    // These three changes give the three warnings. "later" still runs in this pass although it was
    // stopped before its turn, and the next frame runs "added" alone.
    updates().StopUpdate(self);
    updates().StopUpdate(later);
    updates().StartUpdate(added);
  });
  updates().StartUpdate(self);
  updates().StartUpdate(later);
  test_.Step();
  EXPECT_EQ(calls_, (std::vector<std::string>{"self", "later"}));
  EXPECT_EQ(test_.log().Count(LogLevel::Warning), 3);
  calls_.clear();
  test_.Step();
  EXPECT_EQ(calls_, std::vector<std::string>{"added"});
}

TEST_F(UpdateManagerTest, AnExceptionEndsThePassAndTheNextFrameStartsAFreshOne) {
  int failures = 0;
  updates().StartUpdate(UpdateCallback([&] {
    // The counter goes up before the throw, so only the first run fails and the second frame gets
    // through to "after".
    if (failures++ == 0) throw std::runtime_error("first frame fails");
  }));
  updates().StartUpdate(Record("after"));
  test_.Step();
  EXPECT_TRUE(calls_.empty());
  EXPECT_EQ(test_.log().CountContaining(LogLevel::Exception, "first frame fails"), 1);
  test_.Step();
  EXPECT_EQ(calls_, std::vector<std::string>{"after"});
}

TEST(UpdateManagerFrameRate, LocksTheTargetFrameRateOnlyWhenAsked) {
  for (bool lock : {true, false}) {
    TestWorld test([lock](World& world) {
      auto& updates = world.CreateObject("Updates").AddComponent<UpdateManager>();
      updates.lockFrameRate = lock;
      updates.targetFrameRate = 30;
    });
    EXPECT_EQ(test.world().time().targetFrameRate(), lock ? 30 : 60);
  }
}

}  // namespace
}  // namespace game

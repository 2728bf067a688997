// The roster of a world's tentacle targets lists what a scan of every object finds, in the scan's order,
// through activation, disabling, destruction and targets added out of their objects' order.
#include "game/creature/scene_roster.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/testing/test_world.h"
#include "game/creature/tentacle_target.h"

namespace game {
namespace {

std::vector<TentacleTarget*> Listed(engine::World& world) {
  std::vector<TentacleTarget*> listed;
  SceneRoster<TentacleTarget>::Of(world).ForEachActive(
      [&listed](TentacleTarget& target) { listed.push_back(&target); });
  return listed;
}

// A soldier whose gun and armour get their targets before the soldier's own (as a template may add them),
// a car, and an object made inactive whose target wakes only when it is first shown.
struct Targets {
  engine::testing::TestWorld test;
  engine::World& world = test.world();
  engine::GameObject& soldier = world.CreateObject("Soldier");
  engine::GameObject& gun = world.CreateObject("Gun", &soldier.transform());
  engine::GameObject& armour = world.CreateObject("Armour", &soldier.transform());
  engine::GameObject& car = world.CreateObject("Car");
  engine::GameObject& late = world.CreateObject("Late");
  TentacleTarget* carTarget = nullptr;

  Targets() {
    armour.AddComponent<TentacleTarget>();
    gun.AddComponent<TentacleTarget>();
    soldier.AddComponent<TentacleTarget>();
    carTarget = &car.AddComponent<TentacleTarget>();
    late.SetActive(false);
    late.AddComponent<TentacleTarget>();
  }
};

TEST(SceneRoster, ListsWhatTheScanFindsInItsOrder) {
  Targets scene;
  struct Change {
    const char* what;
    std::function<void(Targets&)> apply;
  };
  const Change changes[] = {
      {"as built", [](Targets&) {}},
      {"the late one shown", [](Targets& s) { s.late.SetActive(true); }},
      {"the soldier hidden, its parts with it", [](Targets& s) { s.soldier.SetActive(false); }},
      {"the car's target disabled", [](Targets& s) { s.carTarget->SetEnabled(false); }},
      {"the car hidden while its target is disabled", [](Targets& s) { s.car.SetActive(false); }},
      {"the car shown again, its target still disabled", [](Targets& s) { s.car.SetActive(true); }},
      {"the soldier shown again", [](Targets& s) { s.soldier.SetActive(true); }},
      {"the car's target destroyed", [](Targets& s) { s.world.Destroy(*s.carTarget); }},
      {"the soldier destroyed", [](Targets& s) { s.world.Destroy(s.soldier); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    change.apply(scene);
    EXPECT_EQ(Listed(scene.world), scene.world.FindObjectsOfType<TentacleTarget>());
    // Destruction happens at the end of the frame: the roster follows it there.
    scene.test.Step(1);
    EXPECT_EQ(Listed(scene.world), scene.world.FindObjectsOfType<TentacleTarget>());
  }
  // What was destroyed is off the roster, not only skipped by its walk.
  EXPECT_EQ(SceneRoster<TentacleTarget>::Of(scene.world).listed(), 1u);
}

}  // namespace
}  // namespace game

/*
 * Drives a walker into a trigger box at the finish line and counts the win events that reach the
 * observer hub. A win needs the Player tag and an enabled line, and it arrives after a delay, so
 * the tests step past that delay before they trust a count of zero.
 */
#include "game/framework/finish.h"

#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/testing/test_world.h"
#include "game/framework/delay_handler.h"
#include "game/framework/observer.h"

namespace game {
namespace {

using engine::testing::TestWorld;

class FinishTest : public ::testing::Test {
 protected:
  Finish* finish = nullptr;
  engine::GameObject* walker = nullptr;
  int wins = 0;
  // Declared after the members its builder writes to. Were it first, their initialisers would run
  // later and reset both pointers to null.
  TestWorld test{[this](engine::World& world) {
    world.CreateObject("Hub").AddComponent<Observer>();
    world.CreateObject("Delays").AddComponent<DelayHandler>();
    engine::GameObject& line = world.CreateObject("FinishLine");
    line.transform().SetPosition({0, 0, 10});
    finish = &line.AddComponent<Finish>();
    auto& box = line.AddComponent<engine::BoxCollider>();
    // Centred at z 10 with a depth of 1, the box spans 9.5 to 10.5, so the walker at the origin
    // starts well clear of it.
    box.SetSize({10, 2, 1});
    box.SetIsTrigger(true);
    walker = &world.CreateObject("Walker");
    walker->AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    walker->AddComponent<engine::SphereCollider>().SetRadius(0.5f);
  }};

  // Play is started before the walker jumps into the middle of the box, and two more frames let
  // the overlap be noticed.
  void Cross() {
    test.Step();  // the hub sets itself up before the first frame's updates
    Observer::Instance().OnWinLevel.Add([this] { ++wins; });
    Observer::Instance().OnStartGame.Raise();
    test.Step();
    walker->transform().SetPosition({0, 0, 10});
    test.Step(2);
  }
};

TEST_F(FinishTest, TheCreatureCrossingWinsAfterTheDelay) {
  walker->SetTag("Player");
  Cross();
  EXPECT_EQ(wins, 0);
  test.StepSeconds(1.0);
  EXPECT_EQ(wins, 1);
}

TEST_F(FinishTest, OtherCollidersAndASwitchedOffLineWinNothing) {
  Cross();  // untagged walker
  walker->SetTag("Player");
  finish->callWin = false;
  // Moving out and back makes a new entry, this time with the tag but with callWin off. Two
  // seconds then outlast the delay of a win from either crossing.
  walker->transform().SetPosition({0, 0, 0});
  test.Step(2);
  walker->transform().SetPosition({0, 0, 10});
  test.StepSeconds(2);
  EXPECT_EQ(wins, 0);
}

TEST_F(FinishTest, AWinDueAfterTheSceneChangedIsDropped) {
  walker->SetTag("Player");
  Cross();
  test.world().LoadScene("Test");
  test.Step();
  // Counts on the new scene's hub, since a win still pending from the old scene could otherwise
  // reach whoever listens there now.
  int newSceneWins = 0;
  test.Step();
  Observer::Instance().OnWinLevel.Add([&] { ++newSceneWins; });
  Observer::Instance().OnStartGame.Raise();
  test.StepSeconds(1.5);
  EXPECT_EQ(newSceneWins, 0);
}

}  // namespace
}  // namespace game

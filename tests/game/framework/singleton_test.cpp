/*
 * Checks how a component expected once per scene is found through a static Instance(), with the
 * event hub as the example. The lookup considers active objects, throws when there is none, and
 * logs an error but uses the first when there are several. The component found is kept for later
 * calls, until it is destroyed with its scene or another world becomes the one in use.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/testing/test_world.h"
#include "game/framework/observer.h"

namespace game {
namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::Ref;
using engine::World;
using engine::testing::TestWorld;

TEST(Singleton, MissingInstanceThrowsWithTheQualifiedTypeName) {
  TestWorld test;
  try {
    Observer::Instance();
    FAIL() << "expected an exception";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()), "В сцене не найдено синглтона game::Observer");
  }
}

TEST(Singleton, SeveralInstancesLogOneErrorAndTheFirstActiveOneIsUsed) {
  Observer* first = nullptr;
  TestWorld test([&](World& world) {
    GameObject& hidden = world.CreateObject("Hidden");
    hidden.AddComponent<Observer>();
    hidden.SetActive(false);  // inactive objects are not found
    first = &world.CreateObject("First").AddComponent<Observer>();
    world.CreateObject("Second").AddComponent<Observer>();
  });
  EXPECT_EQ(&Observer::Instance(), first);
  EXPECT_EQ(&Observer::Instance(), first);
  EXPECT_EQ(test.log().Count("В сцене найдено несколько синглтонов."), 1)
      << "the stored one is not looked up again";
  EXPECT_EQ(test.log().Count(LogLevel::Error), 1);
}

TEST(Singleton, AfterASceneLoadTheNewScenesComponentIsFound) {
  TestWorld test;
  test.AddScene("A", [](World& world) { world.CreateObject("Hub").AddComponent<Observer>(); });
  test.AddScene("B", [](World& world) { world.CreateObject("Hub").AddComponent<Observer>(); });
  test.LoadScene("A");
  // A Ref tests false once its object is destroyed, where a raw pointer would dangle. That proves
  // the old hub is gone before Instance() is asked again.
  Ref<Observer> old = &Observer::Instance();
  test.world().LoadScene("B");
  test.Step();
  ASSERT_FALSE(old);
  Observer& fresh = Observer::Instance();
  EXPECT_EQ(fresh.gameObject().scene().name(), "B");
  EXPECT_EQ(&Observer::Instance(), &fresh);
}

TEST(Singleton, EachWorldFindsItsOwnComponent) {
  TestWorld first([](World& world) { world.CreateObject("Hub").AddComponent<Observer>(); });
  Observer& firstHub = Observer::Instance();
  TestWorld second([](World& world) { world.CreateObject("Hub").AddComponent<Observer>(); });
  // The lookup follows the world stepped last: after this step it gives the second hub, and after
  // first.Step() the first hub again at its old address.
  second.Step();
  EXPECT_EQ(&Observer::Instance().world(), &second.world());
  first.Step();
  EXPECT_EQ(&Observer::Instance(), &firstHub);
}

}  // namespace
}  // namespace game

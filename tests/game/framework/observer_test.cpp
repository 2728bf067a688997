/*
 * Exercises the level's event hub inside a small test world. Raising the launch event opens a try,
 * eats raise a counter, and reaching the quota or asking for a win ends the try, after which
 * further win or lose requests raise nothing. The fixture's Build must come first in a test: it
 * puts the hub and the delayed-call service into a scene and steps once. Results are read from the
 * hub's flags and counters, from listeners the tests add, and from the captured log. The remaining
 * tests cover the launch button and the names and numbers of the enums passed with events.
 */
#include "game/framework/observer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/test_world.h"
#include "game/framework/delay_handler.h"
#include "game/framework/start_on_click.h"

namespace game {
namespace {

using engine::World;
using engine::testing::TestWorld;

// A level scene's hub (with a scene setting when given) and the delayed-call service, started.
class ObserverTest : public ::testing::Test {
 protected:
  // A count of 0 keeps the component's own quota, which the hundredth-eat test relies on. A
  // positive one is set while the scene is being built, so it is in place before the first step.
  // Until this has run, test_ is null and test() must not be called.
  void Build(int enemyCountToWin = 0) {
    test_ = std::make_unique<TestWorld>([enemyCountToWin](World& world) {
      auto& hub = world.CreateObject("Observer").AddComponent<Observer>();
      if (enemyCountToWin > 0) hub.enemyCountToWin = enemyCountToWin;
      world.CreateObject("DelayHandler").AddComponent<DelayHandler>();
    });
    test_->Step();
  }
  Observer& hub() { return Observer::Instance(); }
  void Eat(int times) {
    for (int i = 0; i < times; ++i)
      hub().OnEat.Raise();
  }
  TestWorld& test() { return *test_; }

  std::unique_ptr<TestWorld> test_;
};

TEST_F(ObserverTest, ArgumentlessEventsCarryTheirDefaultLogLine) {
  Build();
  // Pointers to members let one loop raise different events on the same hub. Two expected lines
  // differ from the member's name: OnLoadNextScene logs "OnLoadNextLevel" and OnRestartScene logs
  // "OnRestart".
  struct Case {
    engine::Event<> Observer::*event;
    const char* line;
  };
  const Case cases[] = {
      {&Observer::OnStartGame, "OnStartGame"},         {&Observer::OnLoseLevel, "OnLoseLevel"},
      {&Observer::OnWinLevel, "OnWinLevel"},           {&Observer::OnPassFinishLine, "OnPassFinishLine"},
      {&Observer::OnLoadNextScene, "OnLoadNextLevel"}, {&Observer::OnRestartScene, "OnRestart"},
  };
  for (const Case& c : cases) {
    test().log().Clear();
    (hub().*c.event).Raise();
    ASSERT_EQ(test().log().entries().size(), 1u) << c.line;
    EXPECT_EQ(test().log().entries()[0].text, c.line);
  }
  test().log().Clear();
  // OnEat is the silent one: it has a listener after the first step but leaves no line in the log.
  hub().OnEat.Raise();
  EXPECT_TRUE(test().log().entries().empty());
  EXPECT_FALSE(hub().OnEat.empty());
}

TEST_F(ObserverTest, TypedEventsStartEmptyAndFlagsStartCleared) {
  Build();
  EXPECT_TRUE(hub().OnEnemyDeath.empty());
  EXPECT_TRUE(hub().OnSkinSet.empty());
  EXPECT_TRUE(hub().OnFinishTry.empty());
  EXPECT_TRUE(hub().OnUpgrade.empty());
  EXPECT_TRUE(hub().OnShopBuy.empty());
  EXPECT_FALSE(hub().IsGameLaunched);
  EXPECT_FALSE(hub().IsGamePaused);
  EXPECT_EQ(hub().EnemyKiller, "none");
  EXPECT_EQ(hub().EatenCount(), 0);
}

TEST_F(ObserverTest, TheDefaultQuotaOf100WinsOnTheHundredthEat) {
  Build();
  hub().OnStartGame.Raise();
  EXPECT_TRUE(hub().IsGameLaunched);
  // 99 eats leave 100 - 99 = 1 enemy and no win. The next eat logs the win and clears the launched
  // flag.
  Eat(99);
  EXPECT_EQ(test().log().Count("OnWinLevel"), 0);
  EXPECT_EQ(hub().EnemyLeft(), 1);
  Eat(1);
  EXPECT_EQ(test().log().Count("OnWinLevel"), 1);
  EXPECT_FALSE(hub().IsGameLaunched);
}

TEST_F(ObserverTest, EatsAfterTheWinStillCountAndEnemyLeftStopsAtZero) {
  Build(3);
  hub().OnStartGame.Raise();
  // The third eat meets the quota and ends the try. The fourth and fifth only raise the count, and
  // EnemyLeft is held at 0 where 3 - 5 would give -2.
  Eat(5);
  EXPECT_EQ(hub().EatenCount(), 5);
  EXPECT_EQ(hub().EnemyLeft(), 0);
  EXPECT_EQ(test().log().Count("OnWinLevel"), 1);
}

TEST_F(ObserverTest, EatsBeforeTheLaunchCountButNeverWin) {
  Build(1);
  // Two eats already exceed the quota of 1, yet they raise no win because no try is running.
  Eat(2);
  EXPECT_EQ(hub().EatenCount(), 2);
  EXPECT_EQ(test().log().Count("OnWinLevel"), 0);
  hub().OnStartGame.Raise();
  Eat(1);
  EXPECT_EQ(test().log().Count("OnWinLevel"), 1) << "the first counted eat of the launched try wins";
}

TEST_F(ObserverTest, ATryEndsOnceAndALateLoseRequestRaisesNothing) {
  Build();
  int wins = 0;
  int losses = 0;
  hub().OnWinLevel.Add([&] { ++wins; });
  hub().OnLoseLevel.Add([&] { ++losses; });
  hub().CallOnLoseLevel();  // before the launch
  EXPECT_EQ(losses, 0);

  hub().OnStartGame.Raise();
  // This win ends the try, so the delayed lose request and the second win request below both find
  // nothing left to end.
  hub().CallOnWinLevel();
  // The creature killed at the last moment asks for the lose 0.7 s later.
  DelayHandler::Instance().DelayedCallAsync(0.7f, [] { Observer::Instance().CallOnLoseLevel(); });
  hub().CallOnWinLevel();
  // One second outlasts the 0.7 s delay. The lose request has therefore run by the time the counts
  // are read; otherwise zero losses would prove nothing.
  test().StepSeconds(1);
  EXPECT_EQ(wins, 1);
  EXPECT_EQ(losses, 0);
  EXPECT_EQ(test().log().Count("OnLoseLevel"), 0);
}

TEST_F(ObserverTest, EnemyKillerTakesTheEnumNameAndPauseToggles) {
  Build();
  const std::pair<EnemyType, const char*> cases[] = {{EnemyType::Shooting, "Shooting"},
                                                     {EnemyType::Car, "Car"},
                                                     {EnemyType::HelicopterTrooper, "HelicopterTrooper"}};
  for (const auto& [type, name] : cases) {
    hub().SetEnemyKiller(type);
    EXPECT_EQ(hub().EnemyKiller, name);
  }
  hub().TogglePause();
  EXPECT_TRUE(hub().IsGamePaused);
  hub().TogglePause();
  EXPECT_FALSE(hub().IsGamePaused);
}

TEST(StartOnClick, LaunchesOnceAndHidesTheButton) {
  // Filled in by the scene builder through a reference capture, so it has to be declared before
  // the world.
  StartOnClick* button = nullptr;
  TestWorld test([&](World& world) {
    world.CreateObject("Observer").AddComponent<Observer>();
    button = &world.CreateObject("StartButton").AddComponent<StartOnClick>();
  });
  test.Step();
  int starts = 0;
  Observer::Instance().OnStartGame.Add([&] { ++starts; });
  button->StartGame();
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(Observer::Instance().IsGameLaunched);
  EXPECT_FALSE(button->gameObject().activeSelf());
  // Hiding the button does not stop a direct call from reaching the component, so the launch
  // itself has to be guarded against a repeat.
  button->StartGame();
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(test.log().Count("OnStartGame"), 1);
}

// The names are persisted keys and analytics values: a typo loses the player's progress.
TEST(EventArgumentTypes, ValuesHaveTheirNamesAndNumbers) {
  EXPECT_EQ(ToString(EnemyType::Runaway), "Runaway");
  EXPECT_EQ(ToString(EnemyType::ShootingHeavy), "ShootingHeavy");
  EXPECT_EQ(static_cast<int>(EnemyType::HelicopterTrooper), 6);
  // A number without an enumerator still gives a text instead of failing.
  EXPECT_EQ(ToString(static_cast<EnemyType>(42)), "Unknown");
  EXPECT_EQ(ToString(SkinType::Steampunk), "Steampunk");
  EXPECT_EQ(static_cast<int>(SkinType::Monster), 3);
  const std::pair<UpgradeType, const char*> upgrades[] = {{UpgradeType::HP, "HP"},
                                                          {UpgradeType::EatTime, "EatTime"},
                                                          {UpgradeType::Count, "Count"},
                                                          {UpgradeType::Size, "Size"}};
  // The index doubles as the expected number, so the table must stay in enum order, from HP = 0 to
  // Size = 3.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(static_cast<int>(upgrades[i].first), i);
    EXPECT_EQ(ToString(upgrades[i].first), upgrades[i].second);
  }
  EXPECT_EQ(ToString(Templates::CurrencyType::Coin), "Coin");
  EXPECT_EQ(ToString(Templates::CurrencyType::Video), "Video");
  EXPECT_EQ(ToString(Templates::CurrencyType::Gem), "Gem");
  EXPECT_EQ(static_cast<int>(Templates::CurrencyType::Gem), 2);
}

}  // namespace
}  // namespace game

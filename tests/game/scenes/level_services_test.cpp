/*
 * Builds a level's shared services straight into a test world and checks how they are wired, once
 * with content and a HUD and once with neither. Build runs in the callback given to TestWorld and
 * returns handles to the objects it made. The tests keep these handles outside the callback and
 * compare them with each other and with the global instances.
 */
#include "game/scenes/level_services.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/testing/test_world.h"
#include "engine/ui/text.h"
#include "game/content/game_content.h"
#include "game/economy/coin_animator.h"
#include "game/economy/currency_viewer.h"
#include "game/economy/player_wallet.h"
#include "game/framework/level_manager.h"
#include "game/framework/observer.h"
#include "game/scenes/enemy_templates.h"
#include "game/shared/object_pooler.h"
#include "shipped_content.h"

namespace game {
namespace {

using engine::testing::TestWorld;

using testing::ShippedContent;

// Keeps the order of the pools, so the comparison below checks their sequence as well as their
// names.
std::vector<std::string> PoolTags(const ObjectPooler& pooler) {
  std::vector<std::string> tags;
  for (const auto& pool : pooler.pools)
    tags.push_back(pool->sourceObject.name());
  return tags;
}

TEST(LevelServices, ALevelsServicesFollowTheGamesContent) {
  auto content = std::make_shared<GameContent>(*ShippedContent());
  // Values picked for the test, so a match below shows they came from this content: 7 coins, a
  // spawn period of 0.2, a life time of 0.9 and 3 coins per burst.
  content->economy = {7, 0.2f, 0.9f, 3};
  LevelServices services;
  TestWorld test([&](engine::World& world) {
    LevelServicesOptions options;
    // The options hold a plain pointer, so content has to stay alive while the services are built.
    options.content = content.get();
    options.enemyCountToWin = 5;
    options.hud = true;
    options.pooled = {EnemyTemplates::Soldier({})};
    services = LevelServices::Build(world, options);
  });
  EXPECT_EQ(services.hub->EnemyCountToWin(), 5);
  ASSERT_TRUE(services.levels);
  EXPECT_EQ(services.levels->levelsQueue, content->queue);
  EXPECT_EQ(services.wallet->GetCurrencyCurrentValue("Coin"), 7) << "a fresh player's coins";
  EXPECT_EQ(services.coinFlight->coinsCount, 3);
  EXPECT_FLOAT_EQ(services.coinFlight->spawnPeriod, 0.2f);
  EXPECT_FLOAT_EQ(services.coinFlight->lifeTime, 0.9f);
  // The coin and bullet pools come first without being asked for; the pooled templates from the
  // options follow them.
  EXPECT_EQ(PoolTags(*services.pooler), (std::vector<std::string>{"CoinUI", "Bullet", "Soldier"}));
  // Compares the objects themselves: a second counter with equal values would fail.
  EXPECT_EQ(services.coinCounter.get(), services.hud.coinCounter.get()) << "the HUD's counter is the scene's";
  EXPECT_EQ(services.coinFlight->uiCenter.get(), services.hud.uiCenter.get());
}

// The scene the creature's tests and benchmarks play in: the same services without content or a HUD.
TEST(LevelServices, WithoutContentOrHudCoinsStillFlyToTheCounterAndShowThere) {
  LevelServices services;
  TestWorld test([&](engine::World& world) { services = LevelServices::Build(world); });
  EXPECT_FALSE(services.levels) << "nothing to move on to";
  EXPECT_FALSE(services.hud.canvas);
  ASSERT_EQ(&CurrencyViewer::Instance(), services.coinCounter.get());

  // The wallet is credited first and the flight started separately, so the text checked at the end
  // comes from the wallet's 2 coins.
  services.wallet->IncreaseCurrency("Coin", 2);
  CoinAnimator::Instance().SpawnMovingCoinsFromCenter(CurrencyViewer::Instance().CoinImage());
  // A short wait catches coins still in the air, as children of the flight's transform; the later
  // two seconds let them land.
  test.StepSeconds(0.1);
  std::vector<engine::Transform*> flying = services.coinFlight->transform().children();
  ASSERT_FALSE(flying.empty()) << "the burst takes its coins from the \"CoinUI\" pool";
  test.StepSeconds(2);
  EXPECT_EQ(services.coinCounter->coinsText->text(), "2");
}

}  // namespace
}  // namespace game

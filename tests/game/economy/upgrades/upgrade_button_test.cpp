// The upgrade buttons on the pre-play screen: their three states, the prices of the table, the two coin
// purchases per visit, the video offer, and the hub's report of every purchase.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/upgrades/upgrade_scene.h"

namespace game {
namespace {

using Templates::CurrencyType;
using testing::UpgradeScene;
using testing::UpgradeSceneOptions;

UpgradeSceneOptions WithCoins(int coins, bool videosPay = true) {
  UpgradeSceneOptions options;
  options.before = [coins] { engine::PlayerPrefs::SetInt("CoinAmount", coins); };
  options.videosPay = videosPay;
  return options;
}

struct Bought {
  UpgradeType type;
  CurrencyType currency;
  bool operator==(const Bought&) const = default;
};

TEST(UpgradeButtonTest, EachTrackShowsItsNameLevelAndPriceUpToMax) {
  UpgradeScene scene(WithCoins(1000));
  EXPECT_EQ(scene.button(UpgradeType::EatTime).gameObject().GetComponentInChildren<engine::Text>()->text(),
            "EatTime");
  // Level 0 of a table of four: three purchases at 10, 20 and 30 coins, then the maximum. Two are for coins,
  // the third for the video.
  EXPECT_EQ(scene.LevelText(UpgradeType::HP), "Level 1");
  EXPECT_EQ(scene.button(UpgradeType::HP).costText->text(), "10");
  EXPECT_EQ(scene.State(UpgradeType::HP), "coins");
  ASSERT_TRUE(scene.Click(UpgradeType::HP));
  EXPECT_EQ(scene.LevelText(UpgradeType::HP), "Level 2");
  EXPECT_EQ(scene.button(UpgradeType::HP).costText->text(), "20");
  ASSERT_TRUE(scene.Click(UpgradeType::HP));
  EXPECT_EQ(scene.Coins(), 970);
  EXPECT_EQ(scene.State(UpgradeType::HP), "video");
  ASSERT_TRUE(scene.Click(UpgradeType::HP));
  EXPECT_EQ(scene.Coins(), 970) << "the video purchase takes no coins";
  EXPECT_EQ(scene.LevelText(UpgradeType::HP), "Max");
  EXPECT_EQ(scene.State(UpgradeType::HP), "max");
  EXPECT_FALSE(scene.button(UpgradeType::HP).costText->gameObject().activeSelf());
  EXPECT_FALSE(scene.button(UpgradeType::HP).freeText->activeSelf());
  engine::Color grey = scene.button(UpgradeType::HP).GetComponent<engine::Image>()->color();
  EXPECT_EQ(grey.r, 0.5f);
  EXPECT_EQ(grey.a, 0.5f);
  EXPECT_FALSE(scene.Click(UpgradeType::HP));
  EXPECT_EQ(scene.Stored(UpgradeType::HP), 3);
  // The other tracks kept their own price and count.
  EXPECT_EQ(scene.LevelText(UpgradeType::Size), "Level 1");
  EXPECT_EQ(scene.State(UpgradeType::Size), "coins");
}

TEST(UpgradeButtonTest, TwoCoinPurchasesThenTheVideoAndTheHubHearsEachWithItsCurrency) {
  UpgradeSceneOptions options = WithCoins(1000);
  options.upgrades.sizeUpgradeProgression = {{0}, {1}, {1}, {1}, {1}};
  UpgradeScene scene(options);
  std::vector<Bought> heard;
  scene.hub().OnUpgrade.Add([&heard](UpgradeType type, CurrencyType currency) {
    heard.push_back({type, currency});
  });
  for (int i = 0; i < 4; ++i)
    ASSERT_TRUE(scene.Click(UpgradeType::Size));
  EXPECT_EQ(scene.Coins(), 998);
  EXPECT_EQ(scene.Stored(UpgradeType::Size), 4);
  const std::vector<Bought> expected = {{UpgradeType::Size, CurrencyType::Coin},
                                        {UpgradeType::Size, CurrencyType::Coin},
                                        {UpgradeType::Size, CurrencyType::Video},
                                        {UpgradeType::Size, CurrencyType::Video}};
  EXPECT_EQ(heard, expected);
  EXPECT_EQ(scene.Stored(UpgradeType::Size), scene.screen.upgrade->UpgradesLevels().at(UpgradeType::Size));
}

TEST(UpgradeButtonTest, TooFewCoinsOfferTheVideoUntilCoinsComeInBeforeTheStart) {
  UpgradeScene scene(WithCoins(5, false));
  EXPECT_EQ(scene.State(UpgradeType::Count), "video");
  // No video pays: nothing changes.
  ASSERT_TRUE(scene.Click(UpgradeType::Count));
  EXPECT_EQ(scene.Stored(UpgradeType::Count), 0);
  EXPECT_EQ(scene.Coins(), 5);
  // Coins earned before the start turn every affordable button to coins without a tap.
  scene.wallet().IncreaseCurrency("Coin", 5);
  EXPECT_EQ(scene.State(UpgradeType::Count), "coins");
  scene.wallet().DecreaseCurrency("Coin", 1);
  EXPECT_EQ(scene.State(UpgradeType::Count), "video");
  // A coin purchase that is no longer offered (a stale binding, a call from code) buys nothing.
  scene.button(UpgradeType::Count).Upgrade(CurrencyType::Coin);
  EXPECT_EQ(scene.Stored(UpgradeType::Count), 0);
  EXPECT_EQ(scene.Coins(), 9);

  scene.hub().OnStartGame.Raise();
  scene.test.Step();
  EXPECT_FALSE(scene.button(UpgradeType::Count).gameObject().activeInHierarchy());
}

TEST(UpgradeButtonTest, AVideoThatPaysAfterTheTrackIsFullBuysNothing) {
  UpgradeSceneOptions options = WithCoins(0);
  options.before = [] { engine::PlayerPrefs::SetInt("HP", 3); };
  UpgradeScene scene(options);
  ASSERT_EQ(scene.State(UpgradeType::HP), "max");
  scene.button(UpgradeType::HP).Upgrade(CurrencyType::Video);
  EXPECT_EQ(scene.Stored(UpgradeType::HP), 3);
  EXPECT_EQ(scene.rig.health->CurrentHealth(), CreatureSettings{}.health + 6);
}

TEST(UpgradeButtonTest, ATableOfOneElementIsAtItsMaximumFromTheStart) {
  UpgradeSceneOptions options = WithCoins(100);
  options.upgrades.eatTimeUpgradeProgression = {{0}};
  UpgradeScene scene(options);
  EXPECT_EQ(scene.State(UpgradeType::EatTime), "max");
  EXPECT_EQ(scene.LevelText(UpgradeType::EatTime), "Max");
}

}  // namespace
}  // namespace game

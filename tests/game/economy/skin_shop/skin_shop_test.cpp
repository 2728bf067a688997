// The skin shop on the pre-play screen: slots per table and ownership, buying for coins and by video,
// wearing owned looks with the switch cooldown, the open/close toggle, and a relaunch.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "economy/upgrades/upgrade_scene.h"
#include "engine/support/temp_dir.h"
#include "game/shared/skin_unlocks.h"

namespace game {
namespace {

using Templates::CurrencyType;
using testing::UpgradeScene;
using testing::UpgradeSceneOptions;

// Per slot: "owned", "video" or the price shown, and "*" on the worn one.
std::string Slots(UpgradeScene& scene) {
  // Slots come in enum order with a space between them, and the star follows its slot with no
  // space. "owned* 50 video 80" thus reads as Default owned and worn, Pink at 50, Steampunk for a
  // video, Monster at 80. The checks are separate ifs, so a slot showing two states at once reads
  // "ownedvideo" and fails the comparison.
  std::string shown;
  for (int i = 0; i < kSkinTypeCount; ++i) {
    SkinButton& slot = scene.slot(static_cast<SkinType>(i));
    if (!shown.empty()) shown += " ";
    if (slot.unlocked->activeSelf()) shown += "owned";
    if (slot.rewarded->activeSelf()) shown += "video";
    if (slot.priceText->gameObject().activeSelf()) shown += slot.priceText->text();
    if (slot.worn->activeSelf()) shown += "*";
  }
  return shown;
}

// `coins` is captured by copy because the lambda runs later, inside the scene's constructor, when
// this function has already returned.
UpgradeSceneOptions WithCoins(int coins, bool videosPay = true) {
  UpgradeSceneOptions options;
  options.before = [coins] { engine::PlayerPrefs::SetInt("CoinAmount", coins); };
  options.videosPay = videosPay;
  return options;
}

// With 60 coins, Monster at 80 is refused, Pink at 50 leaves 10, and Steampunk's video leaves
// those 10 alone.
TEST(SkinShopTest, ASkinIsBoughtForItsPriceOrAVideoWornAtOnceAndReported) {
  UpgradeScene scene(WithCoins(60));
  std::vector<std::pair<std::string, CurrencyType>> bought;
  scene.hub().OnShopBuy.Add([&bought](const std::string& id, CurrencyType c) { bought.emplace_back(id, c); });
  EXPECT_TRUE(SkinUnlocks::IsUnlocked(SkinType::Default));
  EXPECT_EQ(Slots(scene), "owned* 50 video 80");

  // A slot that costs too much still takes the click, so the refusal shows in the coins and the
  // slots, not in the returned value.
  ASSERT_TRUE(scene.ClickSlot(SkinType::Monster));
  EXPECT_EQ(scene.Coins(), 60) << "too few coins: nothing happens";
  EXPECT_EQ(Slots(scene), "owned* 50 video 80");

  ASSERT_TRUE(scene.ClickSlot(SkinType::Pink));
  EXPECT_EQ(scene.Coins(), 10);
  EXPECT_EQ(scene.skin().Type(), SkinType::Pink);
  EXPECT_EQ(Slots(scene), "owned owned* video 80");

  // No time has passed since Pink was put on, yet Steampunk is worn at once: the switch cooldown
  // does not hold back a look just bought.
  ASSERT_TRUE(scene.ClickSlot(SkinType::Steampunk));
  EXPECT_EQ(scene.Coins(), 10);
  EXPECT_EQ(scene.skin().Type(), SkinType::Steampunk);
  EXPECT_EQ(Slots(scene), "owned owned owned* 80");
  // The order counts, and the refused Monster click must leave no entry.
  const std::vector<std::pair<std::string, CurrencyType>> expected = {{"Pink", CurrencyType::Coin},
                                                                      {"Steampunk", CurrencyType::Video}};
  EXPECT_EQ(bought, expected);
}

TEST(SkinShopTest, AVideoThatDoesNotPayUnlocksNothing) {
  UpgradeScene scene(WithCoins(0, false));
  ASSERT_TRUE(scene.ClickSlot(SkinType::Steampunk));
  EXPECT_FALSE(SkinUnlocks::IsUnlocked(SkinType::Steampunk));
  EXPECT_EQ(scene.skin().Type(), SkinType::Default);
}

TEST(SkinShopTest, OwnedLooksSwitchAtMostOnceInHalfASecond) {
  UpgradeSceneOptions options;
  // Both looks are owned before the shop wakes, so the clicks below switch looks and buy nothing.
  options.before = [] {
    SkinUnlocks::Unlock(SkinType::Pink);
    SkinUnlocks::Unlock(SkinType::Monster);
  };
  UpgradeScene scene(options);
  ASSERT_TRUE(scene.ClickSlot(SkinType::Pink));
  ASSERT_TRUE(scene.ClickSlot(SkinType::Monster));
  EXPECT_EQ(scene.skin().Type(), SkinType::Pink);
  scene.test.StepSeconds(0.4);
  ASSERT_TRUE(scene.ClickSlot(SkinType::Monster));
  EXPECT_EQ(scene.skin().Type(), SkinType::Pink);
  // This makes 0.55 s since Pink was put on, but only 0.15 s since the last refused click. The
  // switch succeeds only if refused clicks do not restart the cooldown.
  scene.test.StepSeconds(0.15);
  ASSERT_TRUE(scene.ClickSlot(SkinType::Monster));
  EXPECT_EQ(scene.skin().Type(), SkinType::Monster);
}

TEST(SkinShopTest, TheOpenButtonTogglesThePanelAndItSlidesTheUpgradesAway) {
  UpgradeScene scene;
  SkinShop& shop = *scene.screen.skinShop;
  engine::Transform& upgrades = *scene.hider->upgradeButtonsHolder;
  // Read before the shop opens, as the resting height that both slides are measured against.
  const float upgradesY = upgrades.position().y;
  EXPECT_FALSE(shop.container->activeSelf());
  ASSERT_TRUE(shop.openButton->Click());
  scene.test.StepSeconds(0.5);
  EXPECT_TRUE(shop.container->activeSelf());
  EXPECT_FALSE(scene.hud.startButton->activeSelf());
  EXPECT_NEAR(upgrades.position().y, upgradesY - 1000, 1e-3f);
  // The button's shift of 250 is multiplied by its world scale, so at a scale of 0.5 it would move
  // 125. The upgrades above move by a plain 1000 in world position.
  EXPECT_NEAR(shop.openButton->transform().position().x,
              shop.shopButtonStartPosition.x - 250 * shop.openButton->transform().lossyScale().x, 1e-3f);
  ASSERT_TRUE(shop.openButton->Click());
  scene.test.StepSeconds(0.5);
  EXPECT_FALSE(shop.container->activeSelf());
  EXPECT_TRUE(scene.hud.startButton->activeSelf());
  EXPECT_NEAR(upgrades.position().y, upgradesY, 1e-3f);
  EXPECT_NEAR(shop.openButton->transform().position().x, shop.shopButtonStartPosition.x, 1e-3f);
  // The try's start takes the shop away.
  scene.hub().OnStartGame.Raise();
  scene.test.Step();
  // activeInHierarchy also counts a switched-off parent, so this holds whether the shop or
  // something above it was hidden.
  EXPECT_FALSE(shop.gameObject().activeInHierarchy());
}

TEST(SkinShopTest, ARelaunchWearsTheLastLookWithTheUpgradesAppliedToIt) {
  // Declared ahead of both scenes so that it outlives them, since the second reads what the first
  // stored there.
  engine::testing::TempDir dir;
  UpgradeSceneOptions options = WithCoins(200);
  options.world.dataDir = dir.path();
  {
    // The inner block destroys the first world before the second one is built over the same data.
    UpgradeScene scene(options);
    ASSERT_TRUE(scene.Click(UpgradeType::HP));
    ASSERT_TRUE(scene.Click(UpgradeType::Count));
    ASSERT_TRUE(scene.ClickSlot(SkinType::Monster));
    scene.test.Step();
  }
  // Left in place, `before` would store 200 coins again and hide what was spent; the relaunch must
  // find 200 - 10 - 10 - 80 = 100.
  options.before = nullptr;
  UpgradeScene relaunched(options);
  EXPECT_EQ(relaunched.skin().Type(), SkinType::Monster);
  EXPECT_EQ(relaunched.Coins(), 200 - 10 - 10 - 80);
  // One HP level is worth 2 health and a tenth of head scale, and one Count level is worth one
  // tentacle. The label shows the stored level plus one, hence "Level 2" for a stored 1.
  EXPECT_EQ(relaunched.rig.health->CurrentHealth(), CreatureSettings{}.health + 2);
  relaunched.SettleHead();
  EXPECT_NEAR(relaunched.head().localScale().x, 1.1f, 1e-4f);
  EXPECT_EQ(relaunched.ActiveTentacles(), CreatureSettings{}.defaultTentacleCount + 1);
  EXPECT_EQ(relaunched.LevelText(UpgradeType::HP), "Level 2");
}

}  // namespace
}  // namespace game

/*
 * Checks that a label follows the wallet's coins and that the debug overlay's buttons add money or
 * clear the store. The fixture puts wallet, counter and overlay into one world with 12 default
 * coins, and each test takes one Step first so that they have started and the buttons are drawn.
 * Wallet changes show in the label without another frame, while a pressed button is followed by a
 * Step before its effect is read.
 */
#include <gtest/gtest.h>

#include "engine/testing/test_world.h"
#include "engine/ui/debug_gui_system.h"
#include "engine/ui/text.h"
#include "game/economy/currency_viewer.h"
#include "game/economy/player_wallet.h"
#include "game/economy/prefs_deleter.h"

namespace game {
namespace {

using engine::testing::TestWorld;
using Templates::PlayerWallet;

class CurrencyDisplayTest : public ::testing::Test {
 protected:
  // Declared before test: placed after it, this initialiser would run later and wipe the pointer
  // that the builder stores.
  engine::Text* text = nullptr;
  TestWorld test{[this](engine::World& world) {
    world.CreateObject("Wallet").AddComponent<PlayerWallet>().defaultCoins = 12;
    auto& viewer = world.CreateObject("Counter").AddComponent<CurrencyViewer>();
    text = &world.CreateObject("Label", &viewer.transform()).AddComponent<engine::Text>();
    viewer.coinsText = text;
    viewer.coinImage = world.CreateObject("Icon", &viewer.transform()).transform();
    world.CreateObject("Debug").AddComponent<PrefsDeleter>();
  }};
  // Needs test to exist already, since it is looked up in that world.
  engine::DebugGuiSystem& gui = test.world().System<engine::DebugGuiSystem>();
};

TEST_F(CurrencyDisplayTest, TheCounterMirrorsTheStoreAtOnce) {
  test.Step();
  EXPECT_EQ(text->text(), "12");
  PlayerWallet::Instance().IncreaseCurrency("Coin", 1);
  EXPECT_EQ(text->text(), "13");
  PlayerWallet::Instance().DecreaseCurrency("Coin", 10);
  EXPECT_EQ(text->text(), "3") << "a purchase lowers the counter immediately";
}

TEST_F(CurrencyDisplayTest, TheDebugOverlayDrawsItsTwoButtonsAndClearsOrAddsMoney) {
  test.Step();
  auto clear = gui.Find("Clear Progress");
  auto add = gui.Find("+ 100 Money");
  ASSERT_EQ(clear.size(), 1u);
  ASSERT_EQ(add.size(), 1u);
  EXPECT_EQ(clear[0]->rect.x, 10);
  EXPECT_EQ(clear[0]->rect.width, 200);
  EXPECT_EQ(add[0]->rect.x, 400);
  EXPECT_EQ(clear[0]->style.fontSize, 30);
  EXPECT_TRUE(clear[0]->style.bold);
  EXPECT_EQ(clear[0]->style.alignment, engine::TextAnchor::MiddleLeft);

  gui.PressButton("+ 100 Money");
  test.Step();
  EXPECT_EQ(PlayerWallet::Instance().GetCurrencyCurrentValue("Coin"), 112);
  // HP has nothing to do with the wallet, so its removal shows that the button clears other stored
  // values too.
  test.prefs().SetInt("HP", 3);
  gui.PressButton("Clear Progress");
  test.Step();
  EXPECT_FALSE(test.prefs().HasKey("HP"));
  EXPECT_EQ(PlayerWallet::Instance().GetCurrencyCurrentValue("Coin"), 12) << "back to the default coins";
}

}  // namespace
}  // namespace game

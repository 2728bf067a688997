/*
 * Checks the wallet's arithmetic and its stored form: defaults, saturation, refused spending,
 * earned totals and change events. The fixture builds a wallet with 25 default coins and
 * subscribes twice, once before it wakes and once after, so the tests can tell the wake event from
 * later ones. Amounts are held in the preferences store, so tests read or clear that store
 * directly and expect the wallet to agree.
 */
#include "game/economy/player_wallet.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/prefs/player_prefs.h"
#include "engine/testing/test_world.h"

namespace game::Templates {
namespace {

using engine::testing::TestWorld;

class PlayerWalletTest : public ::testing::Test {
 protected:
  int changes = 0;
  int changesBeforeAwake = 0;
  TestWorld test{[this](engine::World& world) {
    auto& made = world.CreateObject("Wallet").AddComponent<PlayerWallet>();
    made.defaultCoins = 25;
    made.OnCurrencyChanged.Add([this] { ++changesBeforeAwake; });
  }};
  // Initialised after test, when the wallet is already awake, so this listener misses the wake
  // event and counts from zero.
  PlayerWallet& wallet = Subscribed(PlayerWallet::Instance());

  PlayerWallet& Subscribed(PlayerWallet& found) {
    found.OnCurrencyChanged.Add([this] { ++changes; });
    return found;
  }
};

TEST_F(PlayerWalletTest, ANewWalletTellsThoseWhoSubscribedBeforeItWokeOnce) {
  EXPECT_EQ(changesBeforeAwake, 1);
  EXPECT_EQ(changes, 0);
}

TEST_F(PlayerWalletTest, AFirstLaunchShowsTheDefaultCoinsAndNoGems) {
  EXPECT_EQ(wallet.GetCurrencyCurrentValue("Coin"), 25);
  EXPECT_EQ(wallet.GetCurrencyCurrentValue("Gem"), 0);
  EXPECT_FALSE(test.prefs().HasKey("CoinAmount")) << "reading stores nothing";
}

TEST_F(PlayerWalletTest, ChangesPersistUnderTheNameAndAmountKeyAndRaiseTheEvent) {
  wallet.IncreaseCurrency("Coin", 5);
  // The first change adds to the default and stores the sum: 25 + 5 = 30.
  EXPECT_EQ(test.prefs().GetInt("CoinAmount"), 30);
  wallet.DecreaseCurrency("Coin", 30);
  EXPECT_EQ(wallet.GetCurrencyCurrentValue("Coin"), 0) << "landing exactly on zero is allowed";
  EXPECT_EQ(changes, 2);
}

TEST_F(PlayerWalletTest, SpendingMoreThanHeldThrowsAndChangesNothing) {
  try {
    // One more than the 25 held, the smallest amount that must fail.
    wallet.DecreaseCurrency("Coin", 26);
    FAIL() << "expected a throw";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Player has no Coin currency. Check currency with HasCurrency(type, amount).");
  }
  EXPECT_EQ(wallet.GetCurrencyCurrentValue("Coin"), 25);
  EXPECT_EQ(changes, 0);
}

TEST_F(PlayerWalletTest, VideoIsAPriceUnitNotAHeldCurrency) {
  // Any number of videos counts as affordable, since watching them is the payment.
  EXPECT_TRUE(wallet.HasCurrency("Video", 1000000));
  EXPECT_THROW(wallet.GetCurrencyCurrentValue("Video"), std::runtime_error);
  EXPECT_THROW(wallet.IncreaseCurrency("Video", 1), std::runtime_error);
  // The refused calls above must not have registered Video as a side effect.
  EXPECT_EQ(wallet.Currencies().count("Video"), 0u);
}

TEST_F(PlayerWalletTest, AnUnknownNameBecomesANewCurrency) {
  // Asking does not create the currency; the increase below does, starting from 0.
  EXPECT_TRUE(wallet.IsNewCurrencyTypeRequested("Ruby"));
  wallet.IncreaseCurrency("Ruby", 5);
  EXPECT_EQ(test.prefs().GetInt("RubyAmount"), 5);
  EXPECT_FALSE(wallet.IsNewCurrencyTypeRequested("Ruby"));
  EXPECT_EQ(changes, 1);
}

TEST_F(PlayerWalletTest, AmountsSaturateInsteadOfOverflowing) {
  constexpr int kMax = std::numeric_limits<int>::max();
  // 25 + kMax would overflow an int, so the amount stops at kMax.
  wallet.IncreaseCurrency("Coin", kMax);
  EXPECT_EQ(wallet.GetCurrencyCurrentValue("Coin"), kMax);
  wallet.IncreaseCurrency("Coin", 1);
  EXPECT_EQ(wallet.GetCurrencyCurrentValue("Coin"), kMax);
  // The most negative int has no positive counterpart in int, so plain negation would overflow.
  // The call acts as an increase and stays at the limit.
  wallet.DecreaseCurrency("Coin", std::numeric_limits<int>::min());  // a decrease by the most negative int
  EXPECT_EQ(wallet.GetCurrencyCurrentValue("Coin"), kMax);
  wallet.DecreaseCurrency("Coin", kMax);
  EXPECT_EQ(wallet.GetCurrencyCurrentValue("Coin"), 0);
}

TEST_F(PlayerWalletTest, EarnedCountsWhatCameInWhateverWasSpentAndOnlyWhatTheAmountTookUp) {
  wallet.IncreaseCurrency("Coin", 7);
  wallet.DecreaseCurrency("Coin", 30);
  // ChangeCurrency takes a signed amount, and a positive one counts as earned: 25 + 7 - 30 + 4 = 6
  // held, 7 + 4 = 11 earned.
  wallet.ChangeCurrency("Coin", 4);
  EXPECT_EQ(wallet.GetCurrencyEarned("Coin"), 11) << "the 25 held at the start were not earned here";
  EXPECT_EQ(wallet.GetCurrencyEarned("Gem"), 0);
  constexpr int kMax = std::numeric_limits<int>::max();
  wallet.IncreaseCurrency("Coin", kMax);  // 6 held: it takes the amount up by kMax - 6
  wallet.IncreaseCurrency("Coin", 5);
  // Computed in 64 bits, because 11 + kMax - 6 is larger than an int can hold.
  EXPECT_EQ(wallet.GetCurrencyEarned("Coin"), 11 + int64_t{kMax - 6}) << "a saturated amount earns nothing";
}

TEST_F(PlayerWalletTest, AmountsLiveInTheStoreSoTheNextSceneSeesThem) {
  wallet.IncreaseCurrency("Coin", 10);
  // Copied before the load, since the fixture's wallet reference belongs to the old scene and must
  // not be used afterwards.
  uint64_t oldWallet = wallet.instanceId();
  test.world().LoadScene("Test");
  test.Step();
  PlayerWallet& next = PlayerWallet::Instance();
  // Different ids prove that the 35 below, 25 + 10, came from the store and not from a surviving
  // wallet.
  EXPECT_NE(next.instanceId(), oldWallet);
  EXPECT_EQ(next.GetCurrencyCurrentValue("Coin"), 35);
  test.prefs().DeleteAll();
  EXPECT_EQ(next.GetCurrencyCurrentValue("Coin"), 25) << "clearing the store brings the default back";
}

TEST(PlayerWalletStoreTest, ANegativeStoredAmountReadsAsZeroWithOneWarning) {
  TestWorld test([](engine::World& world) {
    engine::PlayerPrefs::SetInt("CoinAmount", -40);
    world.CreateObject("Wallet").AddComponent<PlayerWallet>();
  });
  EXPECT_EQ(PlayerWallet::Instance().GetCurrencyCurrentValue("Coin"), 0);
  // The fallback of 99 tells a stored 0 from a missing key: the corrected amount was written back.
  EXPECT_EQ(test.prefs().GetInt("CoinAmount", 99), 0);
  // One warning in total, because once 0 is stored, later reads find nothing to correct.
  EXPECT_EQ(test.log().Count("wallet: the stored Coin amount -40 is below 0; it reads as 0"), 1);
}

}  // namespace
}  // namespace game::Templates

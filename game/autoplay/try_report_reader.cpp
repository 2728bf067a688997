/*
 * Builds a try's report from two snapshots. Begin records the game time and the coins earned so
 * far, Read fills the report with the differences when the try ends, and AddFinish updates the
 * coin figures once the finish screen is done. The same Start has to be passed to both, and
 * AddFinish needs the report that Read filled.
 */
#include "game/autoplay/try_report_reader.h"

#include <algorithm>
#include <limits>

#include "engine/core/world.h"
#include "game/creature/health.h"
#include "game/economy/player_wallet.h"
#include "game/economy/upgrades/game_constants.h"
#include "game/framework/level_manager.h"
#include "game/framework/observer.h"

namespace game {
namespace {

int64_t CoinsEarned(engine::World& world) {
  auto* wallet = world.FindObjectOfType<Templates::PlayerWallet>();
  return wallet ? wallet->GetCurrencyEarned("Coin") : 0;
}

// Negative differences become 0 and values beyond int stop at its maximum, so the narrowing cannot
// wrap.
int ClampToInt(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, 0, std::numeric_limits<int>::max()));
}

}  // namespace

TryReportReader::Start TryReportReader::Begin(engine::World& world) {
  return {world.time().time(), CoinsEarned(world)};
}

TryReport TryReportReader::Read(engine::World& world, const Observer* hub, const Health* health, bool won,
                                const Start& start, int tryNumber) {
  // Objects missing from the scene leave the report's defaults in place, such as level 1 and 0
  // coins.
  TryReport report;
  report.tryNumber = tryNumber;
  if (auto* levels = world.FindObjectOfType<LevelManager>())
    report.displayLevel = levels->CurrentDisplayLevelNumber();
  report.sceneName = world.activeScene().name();
  report.won = won;
  report.eaten = hub ? hub->EatenCount() : 0;
  report.quota = hub ? hub->EnemyCountToWin() : 0;
  if (auto* wallet = world.FindObjectOfType<Templates::PlayerWallet>()) {
    report.coins = wallet->GetCurrencyCurrentValue("Coin");
  }
  report.healthLeft = health ? std::max(0, health->CurrentHealth()) : 0;
  // The running total of earnings is compared, not the balance: 500 at the start and 620 now gives
  // 120.
  report.earned = ClampToInt(CoinsEarned(world) - start.coinsEarned);
  report.gameSeconds = world.time().time() - start.gameTime;
  report.killer = hub ? hub->EnemyKiller : "none";
  if (auto* constants = world.FindObjectOfType<GameConstants>()) {
    // The index is used as the UpgradeType number, so the array's order has to match that enum.
    for (size_t i = 0; i < report.upgrades.size(); ++i)
      report.upgrades[i] = constants->GetUpgradeLevelOf(static_cast<UpgradeType>(i));
  }
  return report;
}

void TryReportReader::AddFinish(engine::World& world, int multiplier, const Start& start, TryReport& report) {
  report.multiplier = multiplier;
  report.earned = ClampToInt(CoinsEarned(world) - start.coinsEarned);
  if (auto* wallet = world.FindObjectOfType<Templates::PlayerWallet>()) {
    const int coins = wallet->GetCurrencyCurrentValue("Coin");
    // Taken before report.coins is overwritten, since it needs the balance from Read: 300 then and
    // 420 now gives 120 extra.
    report.extraCoins = coins - report.coins;
    report.coins = coins;
  }
}

}  // namespace game

#include "game/autoplay/try_report_reader.h"

#include <algorithm>

#include "engine/core/world.h"
#include "game/creature/health.h"
#include "game/economy/player_wallet.h"
#include "game/economy/upgrades/game_constants.h"
#include "game/framework/level_manager.h"
#include "game/framework/observer.h"

namespace game {

TryReport TryReportReader::Read(engine::World& world, const Observer* hub, const Health* health, bool won,
                                double tryStart, int tryNumber) {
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
  report.gameSeconds = world.time().time() - tryStart;
  report.killer = hub ? hub->EnemyKiller : "none";
  if (auto* constants = world.FindObjectOfType<GameConstants>()) {
    for (size_t i = 0; i < report.upgrades.size(); ++i)
      report.upgrades[i] = constants->GetUpgradeLevelOf(static_cast<UpgradeType>(i));
  }
  return report;
}

void TryReportReader::AddFinish(engine::World& world, int multiplier, TryReport& report) {
  report.multiplier = multiplier;
  if (auto* wallet = world.FindObjectOfType<Templates::PlayerWallet>()) {
    const int coins = wallet->GetCurrencyCurrentValue("Coin");
    report.extraCoins = coins - report.coins;
    report.coins = coins;
  }
}

}  // namespace game

// AppMetricaEventSender: the game's own play analytics, one per level scene. It reports to the play
// analytics service (engine::MetricsReporter, which writes <data-dir>/metrics.jsonl) and logs
// "AppMetricaTest: " + the event name + " " after each report:
//
//   "abtest_name"    when the scene starts: abtest_name, abtest_branch
//   "level_start"    OnStartGame: level_number, level_id, try_count, death_total, time_total
//   "try_complete"   OnFinishTry: level_number, level_id, time, time_total, try_count, death_total,
//                    currency_count, multiplier, try_result, eat_enemy_count, death_culprit
//   "vellix_upgrade" OnUpgrade: level_number, level_id, upgrade_id, upgrade_level, currency_id,
//                    currency_count, try_count, death_total, time_total
//   "shop_buy"       OnShopBuy: level_number, level_id, item_id, currency_id, currency_count,
//                    death_total, time_total
//
// Parameters keep that order. "eat_enemy_count" maps each enemy kind's name to the enemies of that kind
// caught in this try; "death_culprit" is null when the creature did not die in this scene. Counters are
// read from the store when the event is built, so "try_complete" carries what the win or loss stored.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/services/metrics_reporter.h"
#include "game/shared/currency_type.h"
#include "game/shared/enemy_type.h"
#include "game/shared/upgrade_type.h"

namespace game {

class AppMetricaEventSender : public engine::Component {
 public:
  using Parameters = engine::MetricsParameters;

  /// Enemies caught in this try by kind name, in the kinds' order; filled by InitEatDict.
  engine::MetricsCounts eatenDict;
  bool eatenDictInitialized = false;

  void SendLevelStart();
  void SendLevelEnd(bool tryResult, int multiplierValue);
  void SendUpgrade(UpgradeType upgradeType, Templates::CurrencyType currencyType);
  void SendShopBuy(const std::string& itemId, Templates::CurrencyType currencyType);
  void SendABTest();

  void InitEatDict();
  void AddEatenEnemyToDictionary(EnemyType enemyType);

  void AddLevelNumber(Parameters& parameters) const;
  void AddLevelId(Parameters& parameters) const;
  void AddTryCount(Parameters& parameters) const;
  void AddDeathCount(Parameters& parameters) const;
  void AddTimeTotal(Parameters& parameters) const;
  void AddTime(Parameters& parameters) const;
  void AddCurrencyCount(Parameters& parameters) const;
  void AddMultiplier(Parameters& parameters, int multiplier) const;
  void AddTryResult(Parameters& parameters, bool passed) const;
  void AddEatEnemyCount(Parameters& parameters) const;
  void AddDeathCulprit(Parameters& parameters) const;
  void AddUpgradeId(Parameters& parameters, UpgradeType upgradeType) const;
  void AddUpgradeLevel(Parameters& parameters, UpgradeType upgradeType) const;
  void AddCurrencyId(Parameters& parameters, Templates::CurrencyType currencyType) const;
  void AddItemId(Parameters& parameters, const std::string& itemId) const;
  void AddABTestVersion(Parameters& parameters) const;
  void AddABTestBranch(Parameters& parameters) const;

  /// "Soft" for coins, "RewardAd" for videos, "None" for anything else.
  static std::string_view CurrencyId(Templates::CurrencyType currencyType);

 protected:
  void Start() override;

 private:
  void Report(std::string_view eventName, Parameters parameters);
};

}  // namespace game

/*
 * Turns hub events into named metrics reports. Start prepares the catch counts, sends the A/B-test
 * event and then subscribes; from there each hub event runs one Send method, which builds a fresh
 * parameter list through the Add helpers and hands it to Report. The order of the Add calls is the
 * order of the parameters in the event. Catch counts build up in eatenDict between reports, while
 * the other values are looked up when an event is built, with fallbacks where the level manager,
 * wallet or publisher root is absent.
 */
#include "game/analytics/app_metrica_event_sender.h"

#include <cstdint>

#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/prefs/player_prefs.h"
#include "game/analytics/analytics_manager.h"
#include "game/economy/player_wallet.h"
#include "game/framework/level_manager.h"
#include "game/framework/observer.h"
#include "game/publisher_sdk/ab_testing_manager.h"
#include "game/publisher_sdk/qv_manager.h"

namespace game {
namespace {

using Templates::CurrencyType;

// This order is the order of the entries in eatenDict, and so of the reported counts. A kind left
// out of the list is never counted, since AddEatenEnemyToDictionary only raises entries that
// exist.
constexpr EnemyType kEnemyKinds[] = {EnemyType::Runaway,          EnemyType::Melee, EnemyType::Shooting,
                                     EnemyType::ShootingHeavy,    EnemyType::Car,   EnemyType::Helicopter,
                                     EnemyType::HelicopterTrooper};

// What Observer::EnemyKiller holds until the creature dies.
constexpr std::string_view kNoKiller = "none";

}  // namespace

// The dictionary is filled before the death listener is added, because catches that arrive earlier
// would be dropped.
void AppMetricaEventSender::Start() {
  InitEatDict();
  SendABTest();
  Observer& hub = Observer::Instance();
  hub.OnEnemyDeath.Add(*this, [this](EnemyType type) { AddEatenEnemyToDictionary(type); });
  hub.OnStartGame.Add(*this, [this] { SendLevelStart(); });
  hub.OnFinishTry.Add(*this, [this](bool passed, int multiplier) { SendLevelEnd(passed, multiplier); });
  hub.OnUpgrade.Add(*this, [this](UpgradeType type, CurrencyType currency) { SendUpgrade(type, currency); });
  hub.OnShopBuy.Add(*this,
                    [this](const std::string& item, CurrencyType currency) { SendShopBuy(item, currency); });
}

// Gives each kind an entry at 0, so kinds that were not caught are still reported. Calling it
// again starts the counts over.
void AppMetricaEventSender::InitEatDict() {
  eatenDict.clear();
  for (EnemyType kind : kEnemyKinds)
    eatenDict.emplace_back(std::string(ToString(kind)), 0);
  eatenDictInitialized = true;
}

void AppMetricaEventSender::AddEatenEnemyToDictionary(EnemyType enemyType) {
  if (!eatenDictInitialized) return;
  for (auto& [name, count] : eatenDict) {
    if (name == ToString(enemyType)) ++count;
  }
}

void AppMetricaEventSender::SendABTest() {
  Parameters parameters;
  AddABTestVersion(parameters);
  AddABTestBranch(parameters);
  Report("abtest_name", std::move(parameters));
}

void AppMetricaEventSender::SendLevelStart() {
  Parameters parameters;
  AddLevelNumber(parameters);
  AddLevelId(parameters);
  AddTryCount(parameters);
  AddDeathCount(parameters);
  AddTimeTotal(parameters);
  Report("level_start", std::move(parameters));
}

// The counters come from AnalyticsManager's stored values, so its win or loss listeners must have
// run before this event is built; otherwise the try count and times would be those from before the
// try ended.
void AppMetricaEventSender::SendLevelEnd(bool tryResult, int multiplierValue) {
  Parameters parameters;
  AddLevelNumber(parameters);
  AddLevelId(parameters);
  AddTime(parameters);
  AddTimeTotal(parameters);
  AddTryCount(parameters);
  AddDeathCount(parameters);
  AddCurrencyCount(parameters);
  AddMultiplier(parameters, multiplierValue);
  AddTryResult(parameters, tryResult);
  AddEatEnemyCount(parameters);
  AddDeathCulprit(parameters);
  Report("try_complete", std::move(parameters));
}

// The level and the balance are read at the moment of the call, so they show whatever the store
// and wallet hold when OnUpgrade is raised.
void AppMetricaEventSender::SendUpgrade(UpgradeType upgradeType, CurrencyType currencyType) {
  Parameters parameters;
  AddLevelNumber(parameters);
  AddLevelId(parameters);
  AddUpgradeId(parameters, upgradeType);
  AddUpgradeLevel(parameters, upgradeType);
  AddCurrencyId(parameters, currencyType);
  AddCurrencyCount(parameters);
  AddTryCount(parameters);
  AddDeathCount(parameters);
  AddTimeTotal(parameters);
  Report("vellix_upgrade", std::move(parameters));
}

void AppMetricaEventSender::SendShopBuy(const std::string& itemId, CurrencyType currencyType) {
  Parameters parameters;
  AddLevelNumber(parameters);
  AddLevelId(parameters);
  AddItemId(parameters, itemId);
  AddCurrencyId(parameters, currencyType);
  AddCurrencyCount(parameters);
  AddDeathCount(parameters);
  AddTimeTotal(parameters);
  Report("shop_buy", std::move(parameters));
}

// Takes the list by value so that callers can move theirs in; it is moved on to the reporter and
// must not be used after that.
void AppMetricaEventSender::Report(std::string_view eventName, Parameters parameters) {
  world().System<engine::MetricsReporter>().ReportEvent(eventName, std::move(parameters));
  engine::Log::Info("AppMetricaTest: " + std::string(eventName) + " ");
}

void AppMetricaEventSender::AddLevelNumber(Parameters& parameters) const {
  // A scene that is never left (a test's) has no level manager: it is level 0.
  const auto* levels = world().FindObjectOfType<LevelManager>();
  parameters.push_back({"level_number", int64_t{levels ? levels->CurrentDisplayLevelNumber() : 0}});
}

void AppMetricaEventSender::AddLevelId(Parameters& parameters) const {
  parameters.push_back({"level_id", gameObject().scene().name()});
}

void AppMetricaEventSender::AddTryCount(Parameters& parameters) const {
  parameters.push_back({"try_count", int64_t{AnalyticsManager::Instance().TryCount()}});
}

void AppMetricaEventSender::AddDeathCount(Parameters& parameters) const {
  parameters.push_back({"death_total", int64_t{AnalyticsManager::Instance().DeathCount()}});
}

// Reads the stored total, not the running clock: with 95 stored and the clock at 107.4, it reports
// 95.
void AppMetricaEventSender::AddTimeTotal(Parameters& parameters) const {
  parameters.push_back({"time_total", int64_t{AnalyticsManager::Instance().TimeTotal()}});
}

void AppMetricaEventSender::AddTime(Parameters& parameters) const {
  parameters.push_back({"time", int64_t{AnalyticsManager::Instance().TryTime()}});
}

void AppMetricaEventSender::AddCurrencyCount(Parameters& parameters) const {
  auto* wallet = world().FindObjectOfType<Templates::PlayerWallet>();
  // The balance is the "Coin" one whichever currency paid for the purchase, and 0 in a scene
  // without a wallet.
  parameters.push_back({"currency_count", int64_t{wallet ? wallet->GetCurrencyCurrentValue("Coin") : 0}});
}

void AppMetricaEventSender::AddMultiplier(Parameters& parameters, int multiplier) const {
  parameters.push_back({"multiplier", int64_t{multiplier}});
}

void AppMetricaEventSender::AddTryResult(Parameters& parameters, bool passed) const {
  parameters.push_back({"try_result", std::string(passed ? "pass" : "fail")});
}

void AppMetricaEventSender::AddEatEnemyCount(Parameters& parameters) const {
  // Copies the counts without clearing them, so they cover everything since the last InitEatDict.
  // Before the first one the parameter is left out, not sent empty.
  if (eatenDictInitialized) parameters.push_back({"eat_enemy_count", eatenDict});
}

void AppMetricaEventSender::AddDeathCulprit(Parameters& parameters) const {
  const std::string& killer = Observer::Instance().EnemyKiller;
  if (killer.empty() || killer == kNoKiller) {
    // The monostate stands for null, which keeps "nobody" distinct from a killer's name; the key
    // itself is sent either way.
    parameters.push_back({"death_culprit", std::monostate{}});
  } else {
    parameters.push_back({"death_culprit", killer});
  }
}

void AppMetricaEventSender::AddUpgradeId(Parameters& parameters, UpgradeType upgradeType) const {
  parameters.push_back({"upgrade_id", std::string(ToString(upgradeType))});
}

void AppMetricaEventSender::AddUpgradeLevel(Parameters& parameters, UpgradeType upgradeType) const {
  // The level is stored under the upgrade's own name, so renaming what ToString returns would lose
  // the stored levels here.
  const int level = engine::PlayerPrefs::GetInt(std::string(ToString(upgradeType)), 0);
  // Stored levels count from 0 and reported ones from 1: a missing key gives 1, a stored 3 gives
  // 4. Widening before the addition keeps the largest int from overflowing.
  parameters.push_back({"upgrade_level", int64_t{level} + 1});
}

void AppMetricaEventSender::AddCurrencyId(Parameters& parameters, CurrencyType currencyType) const {
  parameters.push_back({"currency_id", std::string(CurrencyId(currencyType))});
}

void AppMetricaEventSender::AddItemId(Parameters& parameters, const std::string& itemId) const {
  parameters.push_back({"item_id", itemId});
}

void AppMetricaEventSender::AddABTestVersion(Parameters& parameters) const {
  const auto* root = Quorvel::Tessel::QVManager::Find();
  // The configured version is never negative (the content reader checks it): an unsigned number.
  const int version = root && root->config ? root->config->ABVersion : 0;
  // The clamp comes before the unsigned cast, which would otherwise turn -1 into 4294967295. The
  // key repeats the event's name but carries the version number.
  parameters.push_back({"abtest_name", int64_t{static_cast<uint32_t>(version < 0 ? 0 : version)}});
}

void AppMetricaEventSender::AddABTestBranch(Parameters& parameters) const {
  auto* root = Quorvel::Tessel::QVManager::Find();
  // Without a root or testing manager the branch is an empty text, so the event keeps both of its
  // parameters.
  std::string branch = root && root->abTestingManager ? root->abTestingManager->GetPlayerSample() : "";
  parameters.push_back({"abtest_branch", std::move(branch)});
}

std::string_view AppMetricaEventSender::CurrencyId(CurrencyType currencyType) {
  switch (currencyType) {
    case CurrencyType::Coin:
      return "Soft";
    case CurrencyType::Video:
      return "RewardAd";
    default:
      return "None";
  }
}

}  // namespace game

// Observer: the game-state hub of a try. It holds the try's flags and eaten-target counter, wins the try
// by count, lets a try end only once (win or lose), and carries the events the rest of the game talks
// through. One per level scene, reached with Observer::Instance().
//
//   Observer::Instance().OnStartGame.Add(*this, [this] { Launch(); });   // owner-guarded listener
//   Observer::Instance().OnEat.Raise();                                   // argument-less: never empty
//   auto& hub = Observer::Instance();
//   if (!hub.OnEnemyDeath.empty()) hub.OnEnemyDeath.Raise(EnemyType::Car);  // typed: test first
//
// The seven argument-less events hold a default callback from creation (six write their name to the
// log; OnEat's does nothing). The hub's own listeners (launch flag, eat counter) join in Start, after
// the listeners that subscribe in Awake or OnEnable. Nothing here is ever reset: a new try is a new scene.
#pragma once

#include <string>

#include "engine/events/event.h"
#include "game/framework/singleton.h"
#include "game/shared/currency_type.h"
#include "game/shared/enemy_type.h"
#include "game/shared/skin_type.h"
#include "game/shared/upgrade_type.h"

namespace game {

class Observer : public Singleton<Observer> {
 public:
  Observer();

  /// Scene setting: the number of counted eats that wins the try.
  int enemyCountToWin = 100;

  engine::Event<> OnStartGame;
  engine::Event<> OnLoseLevel;
  engine::Event<> OnWinLevel;
  engine::Event<> OnPassFinishLine;
  engine::Event<> OnLoadNextScene;
  engine::Event<> OnRestartScene;
  engine::Event<> OnEat;
  engine::Event<EnemyType> OnEnemyDeath;
  engine::Event<SkinType> OnSkinSet;
  /// (the try was won, the reward multiplier chosen)
  engine::Event<bool, int> OnFinishTry;
  engine::Event<UpgradeType, Templates::CurrencyType> OnUpgrade;
  /// (the bought item's id, the currency paid)
  engine::Event<std::string, Templates::CurrencyType> OnShopBuy;

  /// True while a try is being played.
  bool IsGameLaunched = false;
  bool IsGamePaused = false;
  /// The name of the enemy kind that dealt the killing blow ("none" until one does).
  std::string EnemyKiller;

  int EnemyCountToWin() const { return enemyCountToWin; }
  int EatenCount() const { return eatenCount; }
  /// enemyCountToWin - EatenCount, never below 0.
  int EnemyLeft() const;

  /// Ends a launched try with OnWinLevel; does nothing once the try has ended (or before it began).
  void CallOnWinLevel();
  /// Ends a launched try with OnLoseLevel; does nothing once the try has ended (or before it began).
  void CallOnLoseLevel();
  void TogglePause() { IsGamePaused = !IsGamePaused; }
  void SetEnemyKiller(EnemyType killer);

 protected:
  void Start() override;

 private:
  void CountEat();

  int eatenCount = 0;
};

}  // namespace game

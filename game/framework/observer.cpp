#include "game/framework/observer.h"

#include <algorithm>

#include "engine/log/log.h"

namespace game {
namespace {

// A default callback that writes one fixed line.
auto LogLine(const char* text) {
  return [text] { engine::Log::Info(text); };
}

}  // namespace

Observer::Observer() {
  // Present from creation, so the argument-less events are never empty and are raised without tests.
  OnStartGame.Add(LogLine("OnStartGame"));
  OnLoseLevel.Add(LogLine("OnLoseLevel"));
  OnWinLevel.Add(LogLine("OnWinLevel"));
  OnPassFinishLine.Add(LogLine("OnPassFinishLine"));
  OnLoadNextScene.Add(LogLine("OnLoadNextLevel"));
  OnRestartScene.Add(LogLine("OnRestart"));
  OnEat.Add([] {});
}

void Observer::Start() {
  EnemyKiller = "none";
  OnStartGame.Add([this] { IsGameLaunched = true; });
  OnEat.Add([this] { CountEat(); });
}

void Observer::CountEat() {
  // Counted before the launch test: targets eaten after the try ended still count.
  ++eatenCount;
  if (eatenCount >= enemyCountToWin && IsGameLaunched) CallOnWinLevel();
}

int Observer::EnemyLeft() const {
  return std::max(0, enemyCountToWin - eatenCount);
}

void Observer::CallOnWinLevel() {
  if (!IsGameLaunched) return;
  IsGameLaunched = false;
  OnWinLevel.Raise();
}

void Observer::CallOnLoseLevel() {
  if (!IsGameLaunched) return;
  IsGameLaunched = false;
  OnLoseLevel.Raise();
}

void Observer::SetEnemyKiller(EnemyType killer) {
  EnemyKiller = std::string(ToString(killer));
}

}  // namespace game

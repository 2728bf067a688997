/*
 * Tracks whether a game is in progress and passes its start and finish to the analytics and data
 * components, skipping either one that is not registered.
 */
#include "game/publisher_sdk/qv_manager.h"

#include <stdexcept>

#include "engine/core/world.h"
#include "game/publisher_sdk/analytics_manager.h"
#include "game/publisher_sdk/qv_data_manager.h"

namespace game::Quorvel::Tessel {

QVManager* QVManager::Find() {
  return TryInstance();
}

const QVConfig& QVManager::Config() const {
  if (!config) throw std::logic_error("QVManager has no configuration");
  return *config;
}

void QVManager::Start() {
  // Once per run: the root is made once and never started again.
  if (dataManager) dataManager->IncrementPlayerLaunchCount();
  if (analyticsManager) analyticsManager->StartSession();
}

void QVManager::OnGameStarted(int level) {
  // A repeated start neither counts another game nor replaces the level of the one in progress.
  if (HasGameStarted) return;
  HasGameStarted = true;
  if (analyticsManager) analyticsManager->OnGameStarted(level);
  if (dataManager) dataManager->IncrementPlayerGameCount();
  _currentLevel = level;
}

void QVManager::OnGameFinished(bool levelComplete, int /*score*/) {
  if (!HasGameStarted) return;
  HasGameStarted = false;
  if (analyticsManager) analyticsManager->OnGameFinished(levelComplete);
  // The caller gives no level here, so the one kept by OnGameStarted decides the milestone.
  if (dataManager) dataManager->IncrementLevelPlayed(_currentLevel, levelComplete);
}

}  // namespace game::Quorvel::Tessel

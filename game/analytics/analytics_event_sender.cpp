#include "game/analytics/analytics_event_sender.h"

#include "game/framework/level_manager.h"
#include "game/framework/observer.h"
#include "game/publisher_sdk/qv_manager.h"

namespace game {

void AnalyticsEventSender::Start() {
  Observer& hub = Observer::Instance();
  hub.OnStartGame.Add(*this, [this] { SendPlayerStartedLvl(); });
  hub.OnWinLevel.Add(*this, [this] { SendPlayerCompletedlvl(); });
  hub.OnLoseLevel.Add(*this, [this] { SendPlayerFailedlvl(); });
  hub.OnRestartScene.Add(*this, [this] { SendPlayerRestartedlvl(); });
}

void AnalyticsEventSender::SendPlayerStartedLvl() {
  if (auto* root = Quorvel::Tessel::QVManager::Find()) {
    root->OnGameStarted(LevelManager::Instance().CurrentDisplayLevelNumber());
  }
}

void AnalyticsEventSender::SendPlayerCompletedlvl() {
  if (auto* root = Quorvel::Tessel::QVManager::Find()) root->OnGameFinished(true, 0);
}

void AnalyticsEventSender::SendPlayerFailedlvl() {
  if (auto* root = Quorvel::Tessel::QVManager::Find()) root->OnGameFinished(false, 0);
}

}  // namespace game

#include "game/analytics/analytics_event_sender.h"

#include "engine/core/world.h"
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
  auto* root = Quorvel::Tessel::QVManager::Find();
  if (!root) return;
  // A scene that is never left (a test's, a benchmark's) has no level manager: its game is level 0. The
  // start event's other listeners must not be cut short by a missing service.
  auto* levels = world().FindObjectOfType<LevelManager>();
  root->OnGameStarted(levels ? levels->CurrentDisplayLevelNumber() : 0);
}

void AnalyticsEventSender::SendPlayerCompletedlvl() {
  if (auto* root = Quorvel::Tessel::QVManager::Find()) root->OnGameFinished(true, 0);
}

void AnalyticsEventSender::SendPlayerFailedlvl() {
  if (auto* root = Quorvel::Tessel::QVManager::Find()) root->OnGameFinished(false, 0);
}

}  // namespace game

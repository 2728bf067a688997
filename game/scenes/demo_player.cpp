/*
 * Plays one level by itself through delayed calls and hub events: Start subscribes to the win and
 * schedules the press, the win stores a record and schedules MoveOn, and MoveOn asks for the next
 * scene. PressStart leaves the start time that OnWin subtracts to get the length of the try. The
 * report is optional; without it the request for the next level is still raised.
 */
#include "game/scenes/demo_player.h"

#include <string>

#include "engine/log/log.h"
#include "game/framework/delay_handler.h"
#include "game/framework/level_manager.h"
#include "game/framework/observer.h"

namespace game {

void DemoPlayer::Start() {
  LevelManager& levels = LevelManager::Instance();
  int index = levels.CurrentLevelIndex();
  std::string kind = levels.IsBossLevel(index)    ? " (boss level)"
                     : levels.IsBonusLevel(index) ? " (bonus level)"
                                                  : "";
  engine::Log::Info("Demo: level " + std::to_string(levels.CurrentDisplayLevelNumber()) + ", scene '" +
                    gameObject().scene().name() + "'" + kind + ": eat " +
                    std::to_string(Observer::Instance().EnemyCountToWin()) + " targets to win");
  Observer::Instance().OnWinLevel.Add(*this, [this] { OnWin(); });
  DelayHandler::Instance().DelayedCallCoroutine(startDelay, [this] { PressStart(); });
}

void DemoPlayer::PressStart() {
  // Taken just before the game starts, which keeps startDelay out of the try time: pressed at 0.5
  // and won at 3.5 gives 3.
  startTime_ = world().time().time();
  startButton->StartGame();
}

void DemoPlayer::OnWin() {
  FrameworkDemoReport::WonLevel won;
  won.sceneName = gameObject().scene().name();
  // Read at the win, while the level just won is still the current one; MoveOn's event changes it.
  won.displayNumber = LevelManager::Instance().CurrentDisplayLevelNumber();
  won.eaten = Observer::Instance().EatenCount();
  won.tryTime = world().time().time() - startTime_;
  if (report) report->wins.push_back(won);
  DelayHandler::Instance().DelayedCallAsync(
      nextLevelDelay, [this] { MoveOn(); }, *this);
}

void DemoPlayer::MoveOn() {
  Observer::Instance().OnLoadNextScene.Raise();
  if (!report) return;
  // The level manager has picked and stored the next level by now; its scene loads at the end of the frame.
  LevelManager& levels = LevelManager::Instance();
  ++report->levelsCompleted;
  report->nextSceneName =
      levels.PlayableLevels().at(static_cast<size_t>(levels.CurrentLevelIndex())).sceneName;
  report->nextDisplayNumber = levels.CurrentDisplayLevelNumber();
}

}  // namespace game

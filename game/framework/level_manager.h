// LevelManager: knows the queue of level scenes, remembers which one to play and which number to show,
// picks the next level after a win, reloads the scene for a retry, and tells boss and bonus levels
// apart. One per scene, reached with LevelManager::Instance(); the scene builder sets the queue.
//
//   auto& levels = world.CreateObject("LevelManager").AddComponent<LevelManager>();
//   levels.levelsQueue = queue;                         // shared, authored data
//   levels.scenesLoadType = ScenesLoadType::RandomAfterLinear;
//
// While enabled it follows the hub: OnLoadNextScene loads the next level, OnRestartScene reloads this one;
// so its scene needs an Observer, built before it.
// Stored keys: "CurrentLevelIndex" (0), "CurrentDisplayLevelNumber" (1), "IsLevelCirclePassed" (false).
//
// Bad content never crashes: a stored index outside the queue (left by an older queue) is read as 0
// with a warning wherever a level is picked from it; an empty queue loads nothing (error line); one
// level in a random order is chosen again; a queue without repeatable levels stops the linear search
// after one lap. Scene loads take effect at the end of the frame.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/events/event_handle.h"
#include "game/framework/levels_queue.h"
#include "game/framework/player_prefs_property.h"
#include "game/framework/scenes_load_type.h"
#include "game/framework/singleton.h"

namespace game {

class Observer;

class LevelManager : public Singleton<LevelManager> {
 public:
  static constexpr std::string_view BossLevelsNameContainingPart = "Boss";
  static constexpr std::string_view BonusLevelsNameContainingPart = "Bonus";

  // Scene settings.
  ScenesLoadType scenesLoadType = ScenesLoadType::Linear;
  std::shared_ptr<const LevelsQueue> levelsQueue;
  /// Whether finishing a bonus level advances the shown level number.
  bool countBonusLevels = false;

  /// The queue's levels (empty without a queue).
  const std::vector<PlayableLevel>& PlayableLevels() const;
  int MaxLevelsCount() const;
  /// The number of leading non-repeatable levels: the index of the first repeatable one, or the length.
  int FirstRepeatableLevelIndex() const;
  /// The stored values, as stored.
  int CurrentLevelIndex() const { return currentLevelIndexPrefs.Value(); }
  int CurrentDisplayLevelNumber() const { return currentDisplayLevelNumberPrefs.Value(); }

  /// Loads the remembered level.
  void LoadLastLevel();
  /// Advances the shown number and the index, then loads the level picked.
  void LoadNextLevel();
  /// Reloads the active scene by its build index.
  void RestartScene();
  void SetCurrentLevelIndex(int index) { currentLevelIndexPrefs.SetValue(index); }

  // The steps of LoadNextLevel.
  /// +1 to the shown number, unless the level just finished is a bonus level and countBonusLevels is off.
  void IncreaseDisplayLevelNumber();
  /// Picks, stores and logs the next index; always inside the queue (0 for an empty one).
  int UpdateLevelIndex();
  bool IsRandomSceneSelection() const;
  /// Any index but currentIndex, uniformly.
  int RandomNotThisLevel(int currentIndex);
  /// The next index in order; wraps to 0 (marking the circle passed) and, once passed, skips
  /// non-repeatable levels.
  int UpdateIndexAsLinear(int currentIndex);

  /// The index after the current one, or the first repeatable one past the end.
  int GetNextLevelIndex() const;
  /// The queue index of the levelsCount-th level played (from 0): later levels cycle the repeatable tail.
  int GetLevelIndexFromLevelsCount(int levelsCount) const;
  /// The level's scene name contains "Boss" (case-sensitive); false for an index outside the queue.
  bool IsBossLevel(int levelIndex) const;
  /// The level's scene name contains "Bonus" (case-sensitive); false for an index outside the queue.
  bool IsBonusLevel(int levelIndex) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  /// The stored index, or 0 with a warning when it lies outside the queue.
  int CurrentLevelIndexInQueue() const;
  bool IsInQueue(int levelIndex) const { return levelIndex >= 0 && levelIndex < MaxLevelsCount(); }
  bool NameContains(int levelIndex, std::string_view part) const;
  bool HasLevels(const char* action) const;
  void LoadLevel(int levelIndex);

  PlayerPrefsProperty<int> currentLevelIndexPrefs{"CurrentLevelIndex", 0};
  PlayerPrefsProperty<int> currentDisplayLevelNumberPrefs{"CurrentDisplayLevelNumber", 1};
  PlayerPrefsProperty<bool> isCircleOfLevelsPassedPrefs{"IsLevelCirclePassed", false};

  engine::Ref<Observer> observer_;
  engine::EventHandle loadNextSubscription_;
  engine::EventHandle restartSubscription_;
};

}  // namespace game

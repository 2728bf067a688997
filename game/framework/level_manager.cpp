/*
 * Chooses which level of the queue to play, loads its scene and keeps the progress in stored
 * prefs. A request for the next level raises the displayed number, then UpdateLevelIndex picks and
 * saves an index, and then the scene at that index is loaded. The choosing code reads the stored
 * index through CurrentLevelIndexInQueue, which substitutes 0 for an index outside the queue. The
 * hub's events for the next level and for a restart drive this while the component is enabled.
 */
#include "game/framework/level_manager.h"

#include <limits>
#include <string>

#include "engine/log/log.h"
#include "game/framework/observer.h"

namespace game {
namespace {

// Lets PlayableLevels return a reference when no queue is set, so callers see an empty list
// instead of a null.
const std::vector<PlayableLevel> kNoLevels;

std::string QueueSize(int count) {
  return std::to_string(count) + (count == 1 ? " level" : " levels");
}

}  // namespace

const std::vector<PlayableLevel>& LevelManager::PlayableLevels() const {
  return levelsQueue ? levelsQueue->levels : kNoLevels;
}

int LevelManager::MaxLevelsCount() const {
  return static_cast<int>(PlayableLevels().size());
}

// The result equals the queue size when no level is repeatable; GetLevelIndexFromLevelsCount
// recognises that case as an empty cycle.
int LevelManager::FirstRepeatableLevelIndex() const {
  const auto& levels = PlayableLevels();
  int index = 0;
  while (index < MaxLevelsCount() && !levels[static_cast<size_t>(index)].isRepeatable)
    ++index;
  return index;
}

// Loading ----------------------------------------------------------------------------------------------

void LevelManager::LoadLastLevel() {
  if (!HasLevels("load the last level")) return;
  LoadLevel(CurrentLevelIndexInQueue());
}

void LevelManager::LoadNextLevel() {
  if (!HasLevels("load the next level")) return;
  // The number goes first because its bonus test looks at the level just played, whose index
  // UpdateLevelIndex is about to overwrite.
  IncreaseDisplayLevelNumber();
  LoadLevel(UpdateLevelIndex());
}

void LevelManager::RestartScene() {
  // Reloads whatever scene is active, without consulting the queue or changing the stored
  // progress.
  world().LoadScene(world().activeScene().buildIndex());
}

// Expects an index inside the queue and does not check it; the callers rule out an empty queue
// beforehand.
void LevelManager::LoadLevel(int levelIndex) {
  world().LoadScene(PlayableLevels()[static_cast<size_t>(levelIndex)].sceneName);
}

// Choosing the next level ------------------------------------------------------------------------------

void LevelManager::IncreaseDisplayLevelNumber() {
  if (countBonusLevels || !IsBonusLevel(CurrentLevelIndexInQueue())) {
    // Saturates at the largest int, as the wallet does: a stored number can be anything.
    int shown = currentDisplayLevelNumberPrefs.Value();
    if (shown < std::numeric_limits<int>::max()) currentDisplayLevelNumberPrefs.SetValue(shown + 1);
  }
}

int LevelManager::UpdateLevelIndex() {
  int index = 0;
  if (HasLevels("choose the next level")) {
    int current = CurrentLevelIndexInQueue();
    index = IsRandomSceneSelection() ? RandomNotThisLevel(current) : UpdateIndexAsLinear(current);
  }
  currentLevelIndexPrefs.SetValue(index);
  engine::Log::Info("<color=red> Saved current level index == " + std::to_string(index) + " </color>");
  return currentLevelIndexPrefs.Value();
}

bool LevelManager::IsRandomSceneSelection() const {
  switch (scenesLoadType) {
    case ScenesLoadType::Random:
      return true;
    case ScenesLoadType::RandomAfterLinear:
      // Linear order lasts until UpdateIndexAsLinear first runs past the end of the queue and sets
      // this flag.
      return isCircleOfLevelsPassedPrefs.Value();
    case ScenesLoadType::Linear:
      return false;
  }
  return false;
}

int LevelManager::RandomNotThisLevel(int currentIndex) {
  int count = MaxLevelsCount();
  if (count < 2) {
    engine::Log::Warning("LevelManager: a random level needs two levels or more, the queue holds " +
                         QueueSize(count) + "; level 0 is played again");
    return 0;
  }
  // r in [0, count - 2]; skipping currentIndex makes every other index equally likely.
  int r = world().random().Range(0, count - 1);
  // With count 4 and currentIndex 1, r is 0, 1 or 2 and the result is 0, 2 or 3.
  return r >= currentIndex ? r + 1 : r;
}

// Before the first lap is complete the next level is taken whether repeatable or not; afterwards
// only repeatable ones are. With five levels of which 2 and 3 are repeatable, going on from 4
// wraps to 0, sets the flag, passes over 0 and 1 and returns 2.
int LevelManager::UpdateIndexAsLinear(int currentIndex) {
  const auto& levels = PlayableLevels();
  int count = MaxLevelsCount();
  if (count == 0) return 0;
  int index = currentIndex;
  // One lap at most: a queue without repeatable levels would otherwise never stop.
  for (int step = 0; step <= count; ++step) {
    ++index;
    if (index >= count) {
      isCircleOfLevelsPassedPrefs.SetValue(true);
      index = 0;
    }
    if (index < 0) index = 0;  // only a negative argument gets here
    // The flag may have been set a moment ago in this same step, so the wrap to level 0 already
    // demands a repeatable level.
    if (!isCircleOfLevelsPassedPrefs.Value() || levels[static_cast<size_t>(index)].isRepeatable) return index;
  }
  engine::Log::Error("LevelManager: the levels queue holds no repeatable level; level " +
                     std::to_string(index) + " is played again");
  return index;
}

// Queries ----------------------------------------------------------------------------------------------

int LevelManager::GetNextLevelIndex() const {
  int next = CurrentLevelIndexInQueue() + 1;
  return next < MaxLevelsCount() ? next : FirstRepeatableLevelIndex();
}

int LevelManager::GetLevelIndexFromLevelsCount(int levelsCount) const {
  int count = MaxLevelsCount();
  if (levelsCount < count) return levelsCount;
  int first = FirstRepeatableLevelIndex();
  int cycle = count - first;
  // A zero cycle must leave here, as the remainder below would divide by it.
  if (cycle <= 0) {
    engine::Log::Warning("LevelManager: the levels queue holds no repeatable level to cycle through");
    return count > 0 ? count - 1 : 0;
  }
  // With 10 levels and the first repeatable one at 4, the cycle is 6: a levelsCount of 10 gives 4,
  // 15 gives 9 and 16 gives 4 again.
  return first + (levelsCount - count) % cycle;
}

bool LevelManager::IsBossLevel(int levelIndex) const {
  return NameContains(levelIndex, BossLevelsNameContainingPart);
}

bool LevelManager::IsBonusLevel(int levelIndex) const {
  return NameContains(levelIndex, BonusLevelsNameContainingPart);
}

bool LevelManager::NameContains(int levelIndex, std::string_view part) const {
  if (!IsInQueue(levelIndex)) {
    engine::Log::Warning("LevelManager: level index " + std::to_string(levelIndex) +
                         " is outside the levels queue (" + QueueSize(MaxLevelsCount()) + ")");
    return false;
  }
  return PlayableLevels()[static_cast<size_t>(levelIndex)].sceneName.find(part) != std::string::npos;
}

int LevelManager::CurrentLevelIndexInQueue() const {
  int stored = CurrentLevelIndex();
  if (IsInQueue(stored)) return stored;
  engine::Log::Warning("LevelManager: the stored level index " + std::to_string(stored) +
                       " is outside the levels queue (" + QueueSize(MaxLevelsCount()) + "); level 0 is used");
  // The fallback is not saved, so the warning returns on each call until a valid index is stored.
  return 0;
}

bool LevelManager::HasLevels(const char* action) const {
  if (MaxLevelsCount() > 0) return true;
  engine::Log::Error(std::string("LevelManager: cannot ") + action + ": the levels queue is empty");
  return false;
}

// Hub subscriptions ------------------------------------------------------------------------------------

void LevelManager::OnEnable() {
  Observer& observer = Observer::Instance();
  // Remembered so that OnDisable unsubscribes from the very hub used here.
  observer_ = &observer;
  loadNextSubscription_ = observer.OnLoadNextScene.Add(*this, [this] { LoadNextLevel(); });
  restartSubscription_ = observer.OnRestartScene.Add(*this, [this] { RestartScene(); });
}

void LevelManager::OnDisable() {
  // The reference reads null if the hub was destroyed first, and then there is nothing to
  // unsubscribe from.
  if (Observer* observer = observer_.get()) {
    observer->OnLoadNextScene.Remove(loadNextSubscription_);
    observer->OnRestartScene.Remove(restartSubscription_);
  }
  observer_.Reset();
}

}  // namespace game

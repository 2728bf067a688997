/*
 * Keeps the current stage in PlayerPrefs and derives quotas and totals from it and the scene's
 * list. The getters read the stored index through GetCurrentStage, which replaces one outside the
 * list by 0. CheckProgress advances the index and then reports the win to the hub.
 */
#include "game/ui/hud/stage_progression.h"

#include <numeric>

#include "engine/log/log.h"
#include "engine/prefs/player_prefs.h"
#include "game/framework/observer.h"

namespace game {
namespace {
constexpr const char* kStageKey = "PrefsCurrentStage";
}

int StageProgression::GetCurrentStage() const {
  int stored = engine::PlayerPrefs::GetInt(kStageKey, 0);
  if (stored < 0 || stored >= static_cast<int>(eatCountToNextStage.size())) {
    // A stored 0 lands here only when the list is empty, which needs no warning.
    if (stored != 0) {
      engine::Log::Warning("stage progression: stored stage " + std::to_string(stored) + " is outside the " +
                           std::to_string(eatCountToNextStage.size()) + " stages; playing stage 0");
    }
    return 0;
  }
  return stored;
}

void StageProgression::SetCurrentStage(int value) {
  engine::PlayerPrefs::SetInt(kStageKey, value);
}

int StageProgression::EatCountToNextStage() const {
  if (eatCountToNextStage.empty()) return 0;
  return eatCountToNextStage[static_cast<size_t>(GetCurrentStage())];
}

void StageProgression::CheckProgress() {
  Observer& hub = Observer::Instance();
  if (eatCountToNextStage.empty()) return;
  if (hub.EatenCount() < EatCountToNextStage() - 1) return;
  if (!hub.IsGameLaunched) return;
  int stage = GetCurrentStage();
  if (stage + 1 < static_cast<int>(eatCountToNextStage.size())) {
    // Stored before CallOnWinLevel below, so whatever that call runs already reads the new stage
    // and IsLastStage.
    SetCurrentStage(stage + 1);
    engine::Log::Info("Next stage");
    IsLastStage = false;
  } else {
    SetCurrentStage(0);
    engine::Log::Info("Reset");
    IsLastStage = true;
  }
  hub.CallOnWinLevel();
}

int StageProgression::GetEatCountToWin() const {
  return std::accumulate(eatCountToNextStage.begin(), eatCountToNextStage.end(), 0);
}

// Sums the quotas before the current stage: with {5, 8, 10}, stage 2 gives 13 and stage 0 gives 0.
int StageProgression::GetAlreadyEatenCount() const {
  int stage = GetCurrentStage();
  return std::accumulate(eatCountToNextStage.begin(), eatCountToNextStage.begin() + stage, 0);
}

}  // namespace game

// AnalyticsManager: the try counters the play analytics report, one per level scene. Four values are kept
// in the preference store: tries lost on the current level since it was last won, deaths ever, whole
// seconds played on the current level and in the current try. The running times grow every frame of a
// launched try (game time) and reach the store only when the try is won or lost, so a try abandoned by
// closing the game counts no time.
//
//   Observer::OnLoseLevel  -> TryCount + 1, DeathCount + 1, times stored
//   Observer::OnWinLevel   -> TryCount 0, times stored
//   Observer::OnLoadNextScene -> both times 0;   Observer::OnRestartScene -> try time 0
//
// The events built at the end of a try are sent when the finish panel closes, after the counters moved.
#pragma once

#include "game/framework/player_prefs_property.h"
#include "game/framework/singleton.h"

namespace game {

class AnalyticsManager : public Singleton<AnalyticsManager> {
 public:
  int TryCount() const { return tryCountPrefs.Value(); }
  void SetTryCount(int value) const { tryCountPrefs.SetValue(value); }
  int DeathCount() const { return deathCountPrefs.Value(); }
  void SetDeathCount(int value) const { deathCountPrefs.SetValue(value); }
  int TimeTotal() const { return timeTotalPrefs.Value(); }
  void SetTimeTotal(int value) const { timeTotalPrefs.SetValue(value); }
  int TryTime() const { return tryTimePrefs.Value(); }
  void SetTryTime(int value) const { tryTimePrefs.SetValue(value); }

  /// The running times in seconds, not yet stored.
  float timeTotal = 0;
  float tryTime = 0;

  /// Whole seconds of `seconds`: truncated, 0 for a negative or undefined time, capped at the int range.
  static int WholeSeconds(float seconds);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void StoreTimes() const;

  PlayerPrefsProperty<int> tryCountPrefs{"AnalyticsTryCount", 0};
  PlayerPrefsProperty<int> deathCountPrefs{"AnalyticsDeathCount", 0};
  PlayerPrefsProperty<int> timeTotalPrefs{"AnalyticsTimeTotal", 0};
  PlayerPrefsProperty<int> tryTimePrefs{"AnalyticsTryTime", 0};
};

}  // namespace game

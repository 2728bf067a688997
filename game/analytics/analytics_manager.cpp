/*
 * Runs two float clocks beside the persisted counters. Awake seeds the clocks from the store,
 * Update advances them while a game is launched, and the end of a try writes them back as whole
 * seconds.
 */
#include "game/analytics/analytics_manager.h"

#include <cmath>
#include <limits>

#include "game/framework/observer.h"

namespace game {

int AnalyticsManager::WholeSeconds(float seconds) {
  // The negated test also catches NaN, for which any ordered comparison is false.
  if (!(seconds > 0)) return 0;
  // As a float the int maximum rounds up to 2147483648, so this test stops each value whose cast
  // would overflow.
  if (seconds >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(std::trunc(seconds));
}

void AnalyticsManager::Awake() {
  timeTotal = static_cast<float>(TimeTotal());
  tryTime = static_cast<float>(TryTime());
  Observer& hub = Observer::Instance();
  hub.OnLoseLevel.Add(*this, [this] {
    SetTryCount(TryCount() + 1);
    SetDeathCount(DeathCount() + 1);
    StoreTimes();
  });
  hub.OnWinLevel.Add(*this, [this] {
    SetTryCount(0);
    StoreTimes();
  });
  hub.OnLoadNextScene.Add(*this, [this] {
    SetTimeTotal(0);
    SetTryTime(0);
  });
  hub.OnRestartScene.Add(*this, [this] { SetTryTime(0); });
}

void AnalyticsManager::Update() {
  if (!Observer::Instance().IsGameLaunched) return;
  const float frame = world().time().deltaTime();
  timeTotal += frame;
  tryTime += frame;
}

void AnalyticsManager::StoreTimes() const {
  SetTimeTotal(WholeSeconds(timeTotal));
  SetTryTime(WholeSeconds(tryTime));
}

}  // namespace game

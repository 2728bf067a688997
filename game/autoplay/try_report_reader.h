// TryReportReader: reads what a try that just ended left in the scene (the level, the eaten count against
// the quota, the wallet's coins and what the try earned, the creature's health, the killer) into a TryReport.
// The built-in player and the replays' try watcher report the same way through it.
#pragma once

#include <cstdint>

#include "game/autoplay/try_report.h"

namespace engine {
class World;
}

namespace game {

class Health;
class Observer;

class TryReportReader {
 public:
  /// Where a try started: the game time and the coins the scene's wallet had earned by then.
  struct Start {
    double gameTime = 0;
    int64_t coinsEarned = 0;
  };

  /// Read when the try starts (the game is launched).
  static Start Begin(engine::World& world);
  /// `hub` and `health` may be null.
  static TryReport Read(engine::World& world, const Observer* hub, const Health* health, bool won,
                        const Start& start, int tryNumber);
  /// Adds what the finish screen settled (OnFinishTry): the multiplier it showed and the coins it paid.
  static void AddFinish(engine::World& world, int multiplier, const Start& start, TryReport& report);
};

}  // namespace game

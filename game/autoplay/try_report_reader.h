// TryReportReader: reads what a try that just ended left in the scene (the level, the eaten count against
// the quota, the wallet's coins, the creature's health, the killer) into a TryReport. The built-in player
// and the replays' try watcher report the same way through it.
#pragma once

#include "game/autoplay/try_report.h"

namespace engine {
class World;
}

namespace game {

class Health;
class Observer;

class TryReportReader {
 public:
  /// `hub` and `health` may be null; `tryStart` is the game time the try started at.
  static TryReport Read(engine::World& world, const Observer* hub, const Health* health, bool won,
                        double tryStart, int tryNumber);
  /// Adds what the finish screen settled (OnFinishTry): the multiplier it showed and the coins it paid.
  static void AddFinish(engine::World& world, int multiplier, TryReport& report);
};

}  // namespace game

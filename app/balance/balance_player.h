// BalancePlayer: one player of `vellix balance`: `vellix sim` in a fresh data directory, on the content the
// run loaded once, with the crowd on one thread (the players share the cores already). It returns every
// try it saw end, the frames it ran and the items line of its output, or why it failed (a try that never
// ends, an exception out of the frame loop, output it cannot read).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/autoplay/try_report.h"
#include "game/autoplay/upgrade_shopper.h"

namespace game {
struct GameContent;
}

namespace app {

/// What one player played.
struct PlayerRun {
  uint64_t seed = 0;
  std::vector<game::TryReport> tries;
  /// From the items line of the player's output (0 for a game without one).
  int giftsReceived = 0;
  int itemsOwned = 0;
  /// Frames the player's world ran.
  int64_t frames = 0;
  /// Empty when the player played all its tries; else one line saying why it stopped.
  std::string failure;
  /// Peak resident memory of the process that played it, in kilobytes (0 when unknown).
  long peakKilobytes = 0;
  /// Processor seconds (user and system) of the process that played it; set by the pool, not serialized.
  double cpuSeconds = 0;

  /// A text form, one record a line, that Parse reads back exactly (seconds as hexadecimal floats).
  std::string Serialize() const;
  /// False for text that Serialize did not write.
  static bool Parse(const std::string& text, PlayerRun& run);
};

class BalancePlayer {
 public:
  struct Options {
    uint64_t seed = 1;
    /// Made fresh for this player; it must not exist yet or be empty.
    std::filesystem::path dataDir;
    int tries = 60;
    /// Game seconds one try may take (its start and the move on from the try before included). [Limit: > 0]
    double maxTrySeconds = 600;
    /// How the player spends its coins between tries.
    game::SpendRule spend = game::SpendRule::Balanced;
  };

  static PlayerRun Play(const Options& options, std::shared_ptr<const game::GameContent> content);
};

}  // namespace app

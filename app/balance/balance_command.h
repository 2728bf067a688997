// BalanceCommand: `vellix balance`, many independent players at once, for the game's designers. Each player
// is the built-in player with a seed of its own, a fresh data directory under <out>/players and a world of
// its own, played in a process of its own (see PlayerPool), `jobs` at a time. The report (a table on
// standard output, balance.csv, balance_run.csv and SVG plots in <out>) is built from the players in their
// order, so it is the same byte for byte whatever `jobs` is; progress and timing go to standard error.
//
// The content is checked before any player starts. A player whose world fails is named with its seed and
// the run goes on; the run then ends with kPlayersFailed. Player i's game is `vellix sim --seed <its seed>
// --tries <tries>` on a fresh data directory, try for try.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>

namespace app {

class BalanceCommand {
 public:
  struct Options {
    /// [Limit: >= 1]
    int players = 64;
    /// Tries each player plays. [Limit: >= 1]
    int tries = 60;
    uint64_t seed = 1;
    /// Players played at once; 0: one per core. More than `players` plays them all at once.
    int jobs = 0;
    /// How the players spend their coins: "none", "greedy" or "balanced".
    std::string spend = "balanced";
    /// Empty: the built-in content.
    std::filesystem::path contentDir;
    std::filesystem::path outDir = "balance-report";
    /// Game seconds one try may take before its player counts as failed. [Limit: > 0]
    double maxTrySeconds = 600;
    /// Draw the progress bar on `err`.
    bool progress = true;
  };

  static constexpr int kPlayersFailed = 1;
  static constexpr int kBadInput = 2;

  /// The seed player `index` plays with: spread from the run's seed so that neighbours share nothing.
  static uint64_t PlayerSeed(uint64_t runSeed, int index);
  /// The jobs a run uses: `jobs` (0: the cores), at most one per player.
  static int JobsFor(int jobs, int players);

  /// 0 when every player played, kPlayersFailed when one or more failed (the report names them),
  /// kBadInput for bad content or options (one line on `err`, before any player starts).
  static int Run(const Options& options, std::ostream& out, std::ostream& err);
};

}  // namespace app

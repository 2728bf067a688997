// DemoCommand: `vellix demo`, the framework demo played headless. It opens the preference store and the
// log file in the data directory, builds a world on a virtual clock, opens the launch scene and steps
// frames of 1/60 s until the stand-in player has won and left the requested number of levels.
// Progress is saved, so the next run goes on from the level after the last one won.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>

#include "game/scenes/framework_demo_report.h"

namespace app {

class DemoCommand {
 public:
  struct Options {
    uint64_t seed = 1;
    std::filesystem::path dataDir;
    int levelsToPlay = 3;
    /// Simulated seconds after which the run gives up.
    double maxSeconds = 120;
  };

  struct Outcome {
    game::FrameworkDemoReport report;
    int frames = 0;
    double seconds = 0;
    /// The requested levels were won.
    bool finished = false;
  };

  static Outcome Run(const Options& options);
  /// A few lines for the console: one per won level and a closing line.
  static void PrintSummary(const Options& options, const Outcome& outcome, std::ostream& out);
};

}  // namespace app

// SimCommand: `vellix sim`, the game played headless by the built-in player from the launch scene, frame
// after frame of 1/60 s on a virtual clock. Standard output gets one line per try and a summary, the same
// for the same seed and a fresh data directory; timing goes to standard error. Progress is saved in the
// data directory, so a second run continues where the first stopped.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>

namespace app {

class SimCommand {
 public:
  struct Options {
    uint64_t seed = 1;
    std::filesystem::path dataDir;
    /// Empty: the built-in content.
    std::filesystem::path contentDir;
    /// Stop after this many tries (0: no limit by tries).
    int tries = 10;
    /// Stop after this many won levels (0: no limit by levels).
    int levels = 0;
    /// Game seconds after which a run gives up, whatever else happened.
    double maxGameSeconds = 3600;
    /// Threads for the navigation crowd (0: the engine's default). Standard output is the same for any.
    int threads = 0;
  };

  /// The exit status: 0, or 2 when the content is bad (its message on `err`).
  static int Run(const Options& options, std::ostream& out, std::ostream& err);
};

}  // namespace app

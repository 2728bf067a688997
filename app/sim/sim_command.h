// SimCommand: `vellix sim`, the game played headless by the built-in player from the launch scene, frame
// after frame of 1/60 s on a virtual clock. Standard output gets one line per try and a summary, the same
// for the same seed and a fresh data directory; timing goes to standard error. Progress is saved in the
// data directory, so a second run continues where the first stopped.
//
// A run ends when it has played its tries or won its levels, a few seconds later (the player moves on, so
// the saved progress points past the last try). Two bounds stop it early, and then it has failed: the
// summary says which one, standard error has one line, and the status is kIncomplete:
// - the run's game time (maxGameSeconds), so a run that asks for more than fits is never cut short
//   silently;
// - one try's game time (maxTrySeconds), counted from the end of the try before (or the run's start): a
//   try that can neither be won nor lost names its level and scene.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "app/command_line.h"
#include "game/autoplay/try_report.h"
#include "game/autoplay/upgrade_shopper.h"

namespace game {
struct GameContent;
}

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
    /// The game's advert switch (AdsSwitch).
    bool adsOn = true;
    /// How the built-in player spends its coins between tries.
    game::SpendRule spend = game::SpendRule::Balanced;
    /// Game seconds the whole run may take. [Limit: > 0]
    double maxGameSeconds = SimArguments::kDefaultMaxGameSeconds;
    /// Game seconds one try may take, its start and the move on from the try before included. [Limit: > 0]
    double maxTrySeconds = SimArguments::kDefaultMaxTrySeconds;
    /// Write every frame's inputs to this file (empty: none); see ReplayRecorder.
    std::filesystem::path record;
    /// Threads for the navigation crowd (0: the engine's default). Standard output is the same for any.
    int threads = 0;
    /// Content loaded and checked already (null: read from contentDir), as a balance run's players share it.
    std::shared_ptr<const game::GameContent> content;
    /// Called with each try as its line is printed.
    std::function<void(const game::TryReport&)> onTryEnded;
  };

  /// The status of a run that a bound stopped before its tries or levels were played.
  static constexpr int kIncomplete = 1;

  /// The exit status: 0 when the tries or levels asked for were played, kIncomplete when a bound stopped
  /// the run, CommandSession::kBadContent when the content is bad (the message on `err`).
  static int Run(const Options& options, std::ostream& out, std::ostream& err);
  /// The line printed for one try.
  static std::string TryLine(const game::TryReport& report);
};

}  // namespace app

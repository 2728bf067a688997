// The command line: `vellix [sim [sim options] | play [play options] | balance [balance options] | demo]
// [--seed S] [--data-dir DIR]
// [--content DIR]`; `vellix --help` explains it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <variant>
#include <vector>

#include "game/autoplay/upgrade_shopper.h"

namespace app {

/// Options of `vellix sim`.
struct SimArguments {
  /// Stop after this many tries (0: no limit by tries).
  int tries = 10;
  /// Stop after this many won levels (0: no limit by levels).
  int levels = 0;
  /// `--ads on|off`: the game's advert switch (off: no interstitials, rewards without videos).
  bool adsOn = true;
  /// `--spend none|greedy|balanced`: how the built-in player spends its coins between tries.
  game::SpendRule spend = game::SpendRule::Balanced;
  /// Game seconds the whole run may take.
  double maxGameSeconds = kDefaultMaxGameSeconds;
  /// Game seconds one try may take before the run stops as stalled.
  double maxTrySeconds = kDefaultMaxTrySeconds;
  /// Threads for the navigation crowd (0: the engine's default); changes speed, never the output.
  int threads = 0;

  static constexpr double kDefaultMaxGameSeconds = 3600;
  static constexpr double kDefaultMaxTrySeconds = 600;
  /// Write every frame's inputs here (empty: no recording).
  std::filesystem::path record;
  /// Play these recorded inputs back instead of the built-in player (empty: none).
  std::filesystem::path replay;
};

/// Options of `vellix balance`.
struct BalanceArguments {
  int players = 64;
  int tries = 60;
  /// 0: one per core.
  int jobs = 0;
  std::string spend = "balanced";
  std::filesystem::path out = "balance-report";
};

/// Options of `vellix play`.
struct PlayArguments {
  int width = 540;
  int height = 960;
  /// 0: until the window is closed.
  int frames = 0;
  std::filesystem::path screenshot;
  /// Frames to write as screenshots (named after `screenshot`); empty: the last frame only.
  std::vector<int> screenshotFrames;
  bool autoplay = false;
  /// An OpenGL ES 3.0 context, as on phones.
  bool gles = false;
  /// Every frame moves the game by exactly 1/60 s, however long it took (screenshots and tests on a busy
  /// machine show the same moment).
  bool steadyFrames = false;
  /// Empty: the game's launch scene.
  std::string scene;
  /// Write every frame's inputs here (empty: no recording).
  std::filesystem::path record;
  /// Play these recorded inputs back (empty: none).
  std::filesystem::path replay;
};

struct CommandLine {
  /// The command to run; "demo" when none is given (see commandGiven).
  std::string command = "demo";
  /// False when the command line named no command: the program then picks the default (the window when
  /// a display is present, else the headless command).
  bool commandGiven = false;
  uint64_t seed = 1;
  /// Empty when not given: the default data directory applies.
  std::filesystem::path dataDir;
  /// Empty when not given: the built-in content.
  std::filesystem::path contentDir;
  SimArguments sim;
  PlayArguments play;
  BalanceArguments balance;

  /// The exit status of a bad command line.
  static constexpr int kUsageError = 2;

  /// The parsed command line, or the exit code to stop with (0 after --help, kUsageError for a bad command
  /// line); help and error texts have been written to `out` / `err` by then.
  static std::variant<CommandLine, int> Parse(int argc, const char* const* argv, std::ostream& out,
                                              std::ostream& err);
};

}  // namespace app

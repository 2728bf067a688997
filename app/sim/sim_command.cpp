#include "app/sim/sim_command.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>

#include "app/game_setup.h"
#include "app/text_format.h"
#include "engine/core/world.h"
#include "engine/log/file_log_sink.h"
#include "engine/log/log.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/prefs/prefs_store.h"
#include "engine/time/virtual_clock.h"
#include "game/autoplay/built_in_player.h"
#include "game/content/content_error.h"
#include "game/content/game_content.h"
#include "game/framework/level_manager.h"

namespace app {
namespace {

constexpr double kFrameTime = 1.0 / 60.0;

std::string TryLine(const game::TryReport& r) {
  return "try " + std::to_string(r.tryNumber) + ": level " + std::to_string(r.displayLevel) + " " +
         r.sceneName + " " + (r.won ? "won" : "lost") + ", eaten " + std::to_string(r.eaten) + "/" +
         std::to_string(r.quota) + ", coins " + std::to_string(r.coins) + ", health " +
         std::to_string(r.healthLeft) + ", time " + FormatFixed(r.gameSeconds, 1) + " s, killer " + r.killer;
}

struct Tally {
  int tries = 0;
  int won = 0;
  int coins = 0;
  int lastLevel = 0;
};

}  // namespace

int SimCommand::Run(const Options& options, std::ostream& out, std::ostream& err) {
  std::shared_ptr<const game::GameContent> content;
  try {
    content = GameSetup::LoadContent(options.contentDir);
  } catch (const game::ContentError& error) {
    err << "vellix: bad content: " << error.what() << "\n";
    return 2;
  }

  std::unique_ptr<engine::PrefsStore> prefs = engine::PrefsStore::Open(options.dataDir);
  engine::FileLogSink logFile(options.dataDir / "vellix.log");
  // The game's own lines go to the log file; the console keeps warnings and errors.
  engine::Log::SetConsoleLevel(engine::LogLevel::Warning);

  auto clock = std::make_unique<engine::VirtualClock>();
  engine::VirtualClock& time = *clock;
  engine::WorldOptions worldOptions;
  worldOptions.clock = std::move(clock);
  worldOptions.prefs = prefs.get();
  worldOptions.seed = options.seed;

  Tally tally;
  int64_t frames = 0;
  auto wallStart = std::chrono::steady_clock::now();
  {
    engine::World world(std::move(worldOptions));
    world.System<engine::NavMesh>().SetWorkerThreads(options.threads);
    GameSetup::Prepare(world, content, options.dataDir);
    world.LoadSceneNow(GameSetup::LaunchScene());

    game::BuiltInPlayer player;
    auto tryWallStart = std::chrono::steady_clock::now();
    player.onTryEnded = [&](const game::TryReport& report) {
      out << TryLine(report) << "\n";
      auto now = std::chrono::steady_clock::now();
      double tryWall = std::chrono::duration<double>(now - tryWallStart).count();
      tryWallStart = now;
      err << "sim: try " << report.tryNumber << " (" << report.sceneName << ") "
          << FormatFixed(report.gameSeconds, 1) << " game s in " << FormatFixed(tryWall, 3) << " wall s, "
          << FormatFixed(tryWall > 0 ? report.gameSeconds / tryWall : 0, 0) << " game s per wall s\n";
      ++tally.tries;
      tally.won += report.won ? 1 : 0;
      tally.coins = report.coins;
      tally.lastLevel = report.displayLevel;
    };
    auto done = [&] {
      return (options.tries > 0 && tally.tries >= options.tries) ||
             (options.levels > 0 && tally.won >= options.levels);
    };
    // After the last try, the player still moves on, so the saved progress points past it.
    int framesAfterDone = -1;
    while (time.Now() < options.maxGameSeconds) {
      if (done() && framesAfterDone < 0) framesAfterDone = 0;
      if (framesAfterDone >= 0 && ++framesAfterDone > 240) break;
      player.Tick(world);
      time.Advance(kFrameTime);
      world.RunFrame();
      ++frames;
    }
    prefs->Save();
  }
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  double gameSeconds = static_cast<double>(frames) * kFrameTime;

  out << "summary: " << tally.tries << " tries, " << tally.won << " won, " << (tally.tries - tally.won)
      << " lost, coins " << tally.coins << ", last level " << tally.lastLevel << ", next level "
      << prefs->GetInt("CurrentDisplayLevelNumber", 1) << "\n";
  err << "sim: " << frames << " frames, " << FormatFixed(gameSeconds, 1) << " game s in "
      << FormatFixed(wall, 2) << " wall s (" << FormatFixed(wall > 0 ? gameSeconds / wall : 0, 1)
      << " game s per wall s)\n";
  return 0;
}

}  // namespace app

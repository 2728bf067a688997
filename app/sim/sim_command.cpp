/*
 * Plays the game without a window on a virtual clock that moves one fixed step per frame, so game
 * time does not depend on the machine's speed. Run builds the session and the world, then lets the
 * built-in player act before each frame; the player's callback prints each ended try, adds it to
 * the tally and restarts the limit for the next one. The loop ends some frames after the asked
 * tries or wins are reached, or at a time limit. Try lines and the summary go to `out`, timings
 * and failures to `err`.
 */
#include "app/sim/sim_command.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/command_session.h"
#include "app/game_setup.h"
#include "app/replay/replay_recorder.h"
#include "app/text_format.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/prefs/prefs_store.h"
#include "engine/time/virtual_clock.h"
#include "game/ads/ads_switch.h"
#include "game/autoplay/built_in_player.h"
#include "game/framework/level_manager.h"
#include "game/framework/observer.h"
#include "game/shared/upgrade_type.h"

namespace app {
namespace {

// The clock's step and the game seconds in the closing reports both use this value, which keeps
// them in agreement.
constexpr double kFrameTime = 1.0 / 60.0;
// After the last try the player still moves on, so the saved progress points past it.
constexpr int kFramesAfterDone = 240;

// ", multiplier 4 (+36)" for a paid video, ", multiplier 3 (declined)" otherwise; nothing without an offer.
std::string Multiplier(const game::TryReport& r) {
  if (r.multiplier <= 0) return {};
  const std::string extra = r.extraCoins > 0 ? "+" + std::to_string(r.extraCoins) : "declined";
  return ", multiplier " + std::to_string(r.multiplier) + " (" + extra + ")";
}

// " HP 2 EatTime 1 Count 1 Size 0"
std::string UpgradeLevels(const game::TryReport& r) {
  std::string levels;
  // The index is cast to the upgrade type, so the array's order has to follow the enum's.
  for (size_t i = 0; i < r.upgrades.size(); ++i)
    levels += " " + std::string(game::ToString(static_cast<game::UpgradeType>(i))) + " " +
              std::to_string(r.upgrades[i]);
  return levels;
}

}  // namespace

// Recordings store these lines and a replay compares them word for word. Only values that come out
// the same in a replay belong here, so wall time is printed elsewhere.
std::string SimCommand::TryLine(const game::TryReport& r) {
  return "try " + std::to_string(r.tryNumber) + ": level " + std::to_string(r.displayLevel) + " " +
         r.sceneName + " " + (r.won ? "won" : "lost") + ", eaten " + std::to_string(r.eaten) + "/" +
         std::to_string(r.quota) + ", coins " + std::to_string(r.coins) + ", health " +
         std::to_string(r.healthLeft) + ", time " + FormatFixed(r.gameSeconds, 1) + " s, killer " + r.killer +
         Multiplier(r) + ", upgrades" + UpgradeLevels(r) + ", earned " + std::to_string(r.earned);
}

namespace {

// 600.0 survives the trip through int64_t and prints as "600"; 2.5 comes back as 2.0, differs, and
// prints as "2.5". The value has to fit int64_t.
std::string Seconds(double seconds) {
  // Whole seconds as they were given ("600"), else one decimal.
  return seconds == static_cast<double>(static_cast<int64_t>(seconds))
             ? std::to_string(static_cast<int64_t>(seconds))
             : FormatFixed(seconds, 1);
}

struct Tally {
  int tries = 0;
  int won = 0;
  // Not a sum: coins and lastLevel are overwritten with each try's report, so they end up holding
  // the last one's.
  int coins = 0;
  int lastLevel = 0;
};

// Each value but Played gives a reason in WhyItStopped, and a reason makes the run fail.
enum class End { Played, GameTimeLimit, Stalled, RecordNotWritten };

// Where the run stood when it ended.
struct Ending {
  End end = End::Played;
  // The stalled fields are filled by Stall and read only for End::Stalled.
  int stalledTry = 0;
  int stalledLevel = 0;
  std::string stalledScene;
  // How far the stalled try got: "eaten 11/12", or "not started".
  std::string stalledProgress;
};

// A goal of zero or less is switched off, and with two goals the first one reached is enough: with
// 10 tries or 3 levels asked, a third win on try 5 ends the run. With neither set this stays false
// and only the time limits stop the loop.
bool Played(const SimCommand::Options& options, const Tally& tally) {
  return (options.tries > 0 && tally.tries >= options.tries) ||
         (options.levels > 0 && tally.won >= options.levels);
}

// Gives "10 tries or 3 won levels" when both goals are set, and one part alone without the "or".
std::string Asked(const SimCommand::Options& options) {
  std::string asked;
  if (options.tries > 0) asked = std::to_string(options.tries) + " tries";
  if (options.levels > 0)
    asked += (asked.empty() ? "" : " or ") + std::to_string(options.levels) + " won levels";
  return asked;
}

// The sentence the summary and the error line share; empty for a run that played what it was asked.
std::string WhyItStopped(const SimCommand::Options& options, const Ending& ending) {
  switch (ending.end) {
    case End::Played:
      return {};
    case End::GameTimeLimit:
      return "the run reached its limit of " + Seconds(options.maxGameSeconds) + " game seconds before " +
             Asked(options) + " (raise it with --max-game-seconds)";
    case End::RecordNotWritten:
      return "the recording could not be written";
    case End::Stalled:
      return "try " + std::to_string(ending.stalledTry) + " on level " + std::to_string(ending.stalledLevel) +
             " " + ending.stalledScene + " did not end within " + Seconds(options.maxTrySeconds) +
             " game seconds, " + ending.stalledProgress + " (--max-try-seconds)";
  }
  return {};
}

// Processor time of the whole process: on a busy machine it leaves out the waits for a processor.
double ProcessorSeconds() {
  // Zeroed first, so a failing call would give 0 rather than a random time. The clock adds up all
  // threads, so with worker threads a frame can use more processor time than wall time.
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Where the time went, level by level: each frame counts for the scene it ends in, so a level's load,
// play, finish and upgrade screens are all its own.
class LevelClock {
 public:
  void Frame(const std::string& scene, double wallSeconds, double processorSeconds) {
    Level& level = Find(scene);
    ++level.frames;
    level.wall += wallSeconds;
    level.processor += processorSeconds;
  }
  // Goes by the scene name in the try's report, and adds an entry if no frame has been counted for
  // that scene yet.
  void TryEnded(const std::string& scene) { ++Find(scene).tries; }
  // "sim: level Park_01 1 tries, 25.3 game s in 0.081 wall s, 312 game s per wall s (0.060 processor s)";
  // scenes without a try (the launch scene) are left out.
  void Report(std::ostream& err) const {
    for (const Level& level : levels_) {
      if (level.tries == 0) continue;
      // Game time comes from the frame count: 1518 frames at 60 a second are 25.3 s, and over
      // 0.081 wall s that prints as 312. A wall time of zero prints 0 instead of dividing.
      double game = static_cast<double>(level.frames) * kFrameTime;
      err << "sim: level " << level.scene << " " << level.tries << " tries, " << FormatFixed(game, 1)
          << " game s in " << FormatFixed(level.wall, 3) << " wall s, "
          << FormatFixed(level.wall > 0 ? game / level.wall : 0, 0) << " game s per wall s ("
          << FormatFixed(level.processor, 3) << " processor s)\n";
    }
  }

 private:
  struct Level {
    std::string scene;
    int tries = 0;
    int64_t frames = 0;
    double wall = 0;
    double processor = 0;
  };
  // The reference holds only until the next call, since adding a level may move the vector's
  // elements.
  Level& Find(const std::string& scene) {
    // Frames in a row mostly share a scene, so the last hit is tried before the search. The size
    // test covers the first call, when current_ is 0 and the vector is still empty.
    if (current_ < levels_.size() && levels_[current_].scene == scene) return levels_[current_];
    auto found =
        std::find_if(levels_.begin(), levels_.end(), [&](const Level& l) { return l.scene == scene; });
    // Inserting at the end keeps the order first seen and returns an iterator that is valid even
    // if the vector had to grow.
    if (found == levels_.end()) found = levels_.insert(found, Level{scene});
    current_ = static_cast<size_t>(found - levels_.begin());
    return *found;
  }
  std::vector<Level> levels_;  // in the order first seen
  size_t current_ = 0;
};

// Reads the world as it stands, so it has to be called while the scene of the stuck try is still
// active. Without a level manager the level is given as 0.
Ending Stall(engine::World& world, int tryNumber) {
  Ending ending;
  ending.end = End::Stalled;
  ending.stalledTry = tryNumber;
  const auto* levels = world.FindObjectOfType<game::LevelManager>();
  ending.stalledLevel = levels ? levels->CurrentDisplayLevelNumber() : 0;
  ending.stalledScene = world.activeScene().name();
  const auto* hub = world.FindObjectOfType<game::Observer>();
  if (hub && hub->IsGameLaunched) {
    ending.stalledProgress =
        "eaten " + std::to_string(hub->EatenCount()) + "/" + std::to_string(hub->EnemyCountToWin());
  } else {
    ending.stalledProgress = "not started";
  }
  return ending;
}

}  // namespace

int SimCommand::Run(const Options& options, std::ostream& out, std::ostream& err) {
  std::shared_ptr<const game::GameContent> content =
      options.content ? options.content : CommandSession::LoadContent(options.contentDir, err);
  if (!content) return CommandSession::kBadContent;
  // The game's own lines go to the log file; the console keeps warnings and errors.
  engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
  auto clock = std::make_unique<engine::VirtualClock>();
  // Taken before the clock is moved away below. The loop advances the clock through this reference
  // while the world reads it through its owner, with or without the recorder's wrapper between
  // them.
  engine::VirtualClock& time = *clock;
  std::unique_ptr<ReplayRecorder> recorder;
  // The assignment inside the condition runs only when a recording was asked for; a null result
  // has already put its line on `err`.
  if (!options.record.empty() && !(recorder = ReplayRecorder::Open(options.record, options.seed,
                                                                   options.contentDir, options.adsOn, err)))
    return CommandLine::kUsageError;
  std::unique_ptr<CommandSession> session = CommandSession::Open(
      {"Sim", options.seed, options.dataDir}, recorder ? recorder->Wrap(std::move(clock)) : std::move(clock));
  // The snapshot has to hold the values the game starts from, so it is taken before the world can
  // change them.
  if (recorder) recorder->Start(session->prefs());

  Tally tally;
  Ending ending;
  LevelClock levelClock;
  int64_t frames = 0;
  // Covers the launch scene's loading and the final save too, so this total is longer than the sum
  // of the frame times.
  auto wallStart = std::chrono::steady_clock::now();
  {
    engine::World world(session->TakeWorldOptions());
    world.System<engine::NavMesh>().SetWorkerThreads(options.threads);
    world.System<game::AdsSwitch>().on = options.adsOn;
    GameSetup::Prepare(world, content, options.dataDir);
    world.LoadSceneNow(GameSetup::LaunchScene());

    game::BuiltInPlayer::Settings playing;
    playing.spend = options.spend;
    game::BuiltInPlayer player(playing);
    auto tryWallStart = std::chrono::steady_clock::now();
    double tryGameStart = 0;
    player.onTryEnded = [&](const game::TryReport& report) {
      out << SimCommand::TryLine(report) << "\n";
      if (options.onTryEnded) options.onTryEnded(report);
      auto now = std::chrono::steady_clock::now();
      double tryWall = std::chrono::duration<double>(now - tryWallStart).count();
      tryWallStart = now;
      // The next try's limit counts from this moment, so the screens between two tries use up part
      // of it. The first try counts from 0.
      tryGameStart = time.Now();
      err << "sim: try " << report.tryNumber << " (" << report.sceneName << ") "
          << FormatFixed(report.gameSeconds, 1) << " game s in " << FormatFixed(tryWall, 3) << " wall s, "
          << FormatFixed(tryWall > 0 ? report.gameSeconds / tryWall : 0, 0) << " game s per wall s\n";
      levelClock.TryEnded(report.sceneName);
      ++tally.tries;
      tally.won += report.won ? 1 : 0;
      tally.coins = report.coins;
      tally.lastLevel = report.displayLevel;
    };
    int framesAfterDone = 0;
    auto frameStart = std::chrono::steady_clock::now();
    double frameProcessorStart = ProcessorSeconds();
    while (true) {
      // The goal is tested before the limits, so a run that reaches the game time limit in its
      // closing frames still ends as Played.
      if (Played(options, tally)) {
        // The counter is raised before the test, so 240 more frames run, 4 game seconds, and the
        // 241st check leaves the loop.
        if (++framesAfterDone > kFramesAfterDone || time.Now() >= options.maxGameSeconds) break;
      } else if (time.Now() >= options.maxGameSeconds) {
        ending.end = End::GameTimeLimit;
        break;
      } else if (time.Now() - tryGameStart >= options.maxTrySeconds) {
        // The stuck try was never counted, hence the one added to the tally.
        ending = Stall(world, tally.tries + 1);
        break;
      }
      // The order matters: the player acts, the clock moves on, and only then does the recorder
      // take the inputs, so it notes what this very frame will run with.
      player.Tick(world);
      time.Advance(kFrameTime);
      if (recorder) recorder->BeforeFrame(world);
      world.RunFrame();
      ++frames;
      auto frameEnd = std::chrono::steady_clock::now();
      double frameProcessorEnd = ProcessorSeconds();
      levelClock.Frame(world.activeScene().name(),
                       std::chrono::duration<double>(frameEnd - frameStart).count(),
                       frameProcessorEnd - frameProcessorStart);
      // Each frame is timed from the end of the one before, so the player's and the recorder's
      // work is included and no time falls between frames.
      frameStart = frameEnd;
      frameProcessorStart = frameProcessorEnd;
    }
    // Finish takes the world's digest, so it has to run inside this block. A failed write replaces
    // the earlier ending, and the summary then names the recording instead of a limit or a stall.
    if (recorder && !recorder->Finish(world, err)) ending.end = End::RecordNotWritten;
  }
  // The world is gone by now, so nothing it does can change the saved values after this.
  session->Save();
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  double gameSeconds = static_cast<double>(frames) * kFrameTime;

  const std::string why = WhyItStopped(options, ending);
  // Losses are the tries that were not won. The next level is read from the saved values, with 1
  // when none is stored.
  out << "summary: " << tally.tries << " tries, " << tally.won << " won, " << (tally.tries - tally.won)
      << " lost, coins " << tally.coins << ", last level " << tally.lastLevel << ", next level "
      << session->prefs().GetInt("CurrentDisplayLevelNumber", 1);
  out << (why.empty() ? "" : "; stopped early: " + why) << "\n";
  levelClock.Report(err);
  err << "sim: " << frames << " frames, " << FormatFixed(gameSeconds, 1) << " game s in "
      << FormatFixed(wall, 2) << " wall s (" << FormatFixed(wall > 0 ? gameSeconds / wall : 0, 1)
      << " game s per wall s)\n";
  // An empty reason is the one test of success; otherwise the text already in the summary is
  // repeated on `err` and the exit code says the run is incomplete.
  if (why.empty()) return 0;
  err << "vellix sim: failed: " << why << "\n";
  return kIncomplete;
}

}  // namespace app

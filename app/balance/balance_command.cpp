/*
 * Plays a batch of independent simulated players and turns their results into one report. Run
 * checks the options and loads the content first, then hands the pool callbacks that play a
 * player, give its seed and draw progress. The pool's results are read by player index, so the
 * seed, the data directory and the result of a player must keep agreeing on that index. Cleanup,
 * the report and the closing speed line all follow from that one list, and the exit status is
 * settled last.
 */
#include "app/balance/balance_command.h"

#include <algorithm>
#include <chrono>
#include <ostream>
#include <thread>

#include "app/balance/balance_player.h"
#include "app/balance/balance_report.h"
#include "app/balance/player_pool.h"
#include "app/balance/price_tables.h"
#include "app/command_session.h"
#include "app/text_format.h"
#include "engine/log/log.h"

namespace app {
namespace {

constexpr double kFrameTime = 1.0 / 60.0;
constexpr int kBarWidth = 30;

// The carriage return redraws the bar over itself, and the line is ended only once done equals
// players. The filled part rounds down: 16 of 64 players gives 16 * 30 / 64 = 7 marks and 23
// dashes. done must stay within 0 and players, or one of the two lengths goes negative and becomes
// a huge size_t.
void DrawProgress(std::ostream& err, int done, int players) {
  const int filled = players > 0 ? done * kBarWidth / players : kBarWidth;
  err << "\rbalance: [" << std::string(static_cast<size_t>(filled), '#')
      << std::string(static_cast<size_t>(kBarWidth - filled), '-') << "] " << done << "/" << players
      << " players" << (done == players ? "\n" : "") << std::flush;
}

// Directories count from 1, so index 0 plays in players/1. The play callback and the cleanup both
// come here for the path.
std::filesystem::path PlayerDir(const std::filesystem::path& out, int index) {
  return out / "players" / std::to_string(index + 1);
}

}  // namespace

// Each step can be undone and unsigned overflow just wraps, so two indexes under one run seed
// cannot end up with the same player seed.
uint64_t BalanceCommand::PlayerSeed(uint64_t runSeed, int index) {
  // SplitMix64 of the run's seed and the player's number.
  uint64_t z = runSeed + 0x9E3779B97F4A7C15ULL * (static_cast<uint64_t>(index) + 1);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

int BalanceCommand::JobsFor(int jobs, int players) {
  // hardware_concurrency may return 0 when the count is unknown, so at least one job is taken.
  // With jobs 0 on 8 cores, 3 players get 3 jobs and 20 players get 8.
  if (jobs <= 0) jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  return std::max(1, std::min(jobs, players));
}

int BalanceCommand::Run(const Options& options, std::ostream& out, std::ostream& err) {
  const std::optional<game::SpendRule> spend = game::SpendRuleNamed(options.spend);
  if (!spend) {
    err << "vellix balance: --spend takes none, greedy or balanced, not '" << options.spend << "'\n";
    return kBadInput;
  }
  if (options.players < 1 || options.tries < 1) {
    err << "vellix balance: --players and --tries take a whole number above 0\n";
    return kBadInput;
  }
  std::shared_ptr<const game::GameContent> content = CommandSession::LoadContent(options.contentDir, err);
  if (!content) return kBadInput;
  std::error_code error;
  std::filesystem::create_directories(options.outDir / "players", error);
  if (error) {
    err << "vellix balance: cannot make " << (options.outDir / "players").string() << ": " << error.message()
        << "\n";
    return kBadInput;
  }

  const int jobs = JobsFor(options.jobs, options.players);
  const auto wallStart = std::chrono::steady_clock::now();
  if (options.progress) DrawProgress(err, 0, options.players);
  PlayerPool pool(jobs);
  std::vector<PlayerRun> runs = pool.Run(
      options.players,
      [&](int index) {
        // The child's game lines go to its own log file only, not over the progress bar.
        engine::Log::SetConsoleEnabled(false);
        const std::filesystem::path dir = PlayerDir(options.outDir, index);
        // A directory left by an earlier run with the same output path would otherwise be carried
        // into this player's game.
        std::filesystem::remove_all(dir);
        return BalancePlayer::Play(
            {PlayerSeed(options.seed, index), dir, options.tries, options.maxTrySeconds, *spend}, content);
      },
      [&](int index) { return PlayerSeed(options.seed, index); },
      [&](int done) {
        if (options.progress) DrawProgress(err, done, options.players);
      });
  // The clock stops here, so cleanup and report writing do not count against the game's speed.
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

  // The data of players who played through is not needed again; a failed player's stays to look at.
  for (int i = 0; i < options.players; ++i) {
    // Passing the error code keeps a directory that cannot be removed from throwing and ending the
    // run before its report.
    if (runs[static_cast<size_t>(i)].failure.empty())
      std::filesystem::remove_all(PlayerDir(options.outDir, i), error);
  }
  std::filesystem::remove(options.outDir / "players", error);  // only when empty

  BalanceReport report = BalanceReport::Build(
      {options.players, options.tries, options.seed, options.spend, PriceTables::Of(*content)}, runs);
  report.PrintTable(out);
  std::vector<std::filesystem::path> files = report.WriteFiles(options.outDir, err);
  // An empty list means a file could not be written, which WriteFiles has already named on err.
  // The table is printed by then, but the speed line is skipped.
  if (files.empty()) return kPlayersFailed;
  for (const std::filesystem::path& file : files)
    out << "wrote " << file.string() << "\n";

  int64_t frames = 0;
  double cpu = 0;
  std::vector<long> peaks;
  for (const PlayerRun& run : runs) {
    frames += run.frames;
    cpu += run.cpuSeconds;
    // Zero stands for an unknown peak and would drag the median down.
    if (run.peakKilobytes > 0) peaks.push_back(run.peakKilobytes);
  }
  const double gameSeconds = static_cast<double>(frames) * kFrameTime;
  // Game seconds per processor second tell the players' own speed apart from the machine's other work.
  err << "balance: " << options.players << " players on " << jobs << " jobs: " << FormatFixed(gameSeconds, 0)
      << " game s in " << FormatFixed(wall, 2) << " wall s ("
      << FormatFixed(wall > 0 ? gameSeconds / wall : 0, 0) << " game s per wall s, "
      << FormatFixed(cpu > 0 ? gameSeconds / cpu : 0, 0)
      << " per processor s of the players); peak memory of a player's process "
      << FormatFixed(static_cast<double>(BalanceReport::Percentile(peaks, 0.5)) / 1024, 1) << " MB median, "
      << FormatFixed(static_cast<double>(BalanceReport::Percentile(peaks, 1.0)) / 1024, 1) << " MB most\n";
  // Failed players change the status only after the report is written, so a run with failures
  // still leaves its files.
  if (report.failed().empty()) return 0;
  err << "vellix balance: " << report.failed().size() << " of " << options.players
      << " players failed (the report names their seeds)\n";
  return kPlayersFailed;
}

}  // namespace app

/*
 * Turns the process arguments into one command's run and one exit code. Parsing can already settle
 * that code; otherwise the command comes from the arguments or from what the build and display
 * allow, and a small adapter copies the parsed fields into that command's own options. Exceptions
 * derived from std::exception, from the choice of data directory onward, end as a message on
 * standard error and status 1.
 */
#include "app/vellix_app.h"

#include <csignal>
#include <exception>
#include <iostream>
#include <variant>

#include "app/balance/balance_command.h"
#include "app/command_line.h"
#include "app/data_dir.h"
#include "app/default_command.h"
#include "app/demo_command.h"
#include "app/replay/replay_command.h"
#include "app/sim/sim_command.h"
#include "engine/prefs/data_directory_in_use.h"
#ifdef VELLIX_HAS_WINDOW
#include "app/play/play_command.h"
#endif

namespace app {
namespace {

int RunDemo(const CommandLine& commandLine, const std::filesystem::path& dataDir) {
  DemoCommand::Options options;
  options.seed = commandLine.seed;
  options.dataDir = dataDir;
  DemoCommand::Outcome outcome = DemoCommand::Run(options);
  DemoCommand::PrintSummary(options, outcome, std::cout);
  // A demo that stops unfinished still prints its summary, then fails with status 1.
  return outcome.finished ? 0 : 1;
}

int RunSim(const CommandLine& commandLine, const std::filesystem::path& dataDir) {
  // A replay file wins over everything else under sim: tries, bounds, seed and data directory are
  // not passed on, only the file and the content directory.
  if (!commandLine.sim.replay.empty())
    return ReplayCommand::Run(commandLine.sim.replay, commandLine.contentDir, std::cout, std::cerr);
  SimCommand::Options options;
  options.seed = commandLine.seed;
  options.dataDir = dataDir;
  options.contentDir = commandLine.contentDir;
  options.tries = commandLine.sim.tries;
  options.levels = commandLine.sim.levels;
  options.adsOn = commandLine.sim.adsOn;
  options.spend = commandLine.sim.spend;
  options.maxGameSeconds = commandLine.sim.maxGameSeconds;
  options.maxTrySeconds = commandLine.sim.maxTrySeconds;
  options.record = commandLine.sim.record;
  options.threads = commandLine.sim.threads;
  return SimCommand::Run(options, std::cout, std::cerr);
}

// Takes no data directory, unlike the other adapters; the directories it passes on are the content
// and the output.
int RunBalance(const CommandLine& commandLine) {
  BalanceCommand::Options options;
  options.players = commandLine.balance.players;
  options.tries = commandLine.balance.tries;
  options.jobs = commandLine.balance.jobs;
  options.spend = commandLine.balance.spend;
  options.seed = commandLine.seed;
  options.contentDir = commandLine.contentDir;
  options.outDir = commandLine.balance.out;
  return BalanceCommand::Run(options, std::cout, std::cerr);
}

int RunPlay(const CommandLine& commandLine, const std::filesystem::path& dataDir) {
#ifdef VELLIX_HAS_WINDOW
  PlayCommand::Options options;
  options.play = commandLine.play;
  options.seed = commandLine.seed;
  options.dataDir = dataDir;
  options.contentDir = commandLine.contentDir;
  PlayCommand::Outcome outcome = PlayCommand::Run(options, std::cout, std::cerr);
  // With zero frames played there is nothing to sum up, so only the exit code reports such a run.
  if (outcome.result.frames > 0) PlayCommand::PrintSummary(outcome, std::cout);
  return outcome.exitCode;
#else
  (void)commandLine;
  (void)dataDir;
  std::cerr
      << "vellix: this build has no window (configured with VELLIX_BUILD_WINDOW=OFF); try 'vellix demo'\n";
  return 1;
#endif
}

}  // namespace

int VellixApp::Main(int argc, const char* const* argv) {
  // Under a file-size limit (ulimit -f) a write past it fails with EFBIG, which the store reports while
  // play goes on, instead of the signal killing the game without a word.
  std::signal(SIGXFSZ, SIG_IGN);
  // An int in the variant ends the program here with that status; a CommandLine means there is
  // something to run.
  std::variant<CommandLine, int> parsed = CommandLine::Parse(argc, argv, std::cout, std::cerr);
  if (const int* exitCode = std::get_if<int>(&parsed)) return *exitCode;
  const CommandLine& commandLine = std::get<CommandLine>(parsed);
  // The display is looked for only when no command was given, because the conditional skips Choose
  // otherwise.
  const std::string command =
      commandLine.commandGiven
          ? commandLine.command
          : DefaultCommand::Choose(DefaultCommand::WindowBuilt(), DefaultCommand::DisplayPresent());
  try {
    const std::filesystem::path dataDir =
        commandLine.dataDir.empty() ? DataDir::Default() : commandLine.dataDir;
    // Play leaves before the notice below, which is for runs that became headless without being
    // asked to.
    if (command == "play") return RunPlay(commandLine, dataDir);
    if (!commandLine.commandGiven && command == DefaultCommand::kHeadless)
      std::cout << DefaultCommand::HeadlessNotice(DefaultCommand::WindowBuilt(), dataDir) << "\n";
    if (command == "sim") return RunSim(commandLine, dataDir);
    if (command == "balance") return RunBalance(commandLine);
    // Any other command name, the demo's included, falls through to here.
    return RunDemo(commandLine, dataDir);
  } catch (const engine::DataDirectoryInUse& error) {
    std::cerr << "vellix: " << error.what() << ", and two games on one data directory would overwrite each "
              << "other's progress; close the other one, or pass --data-dir with another directory\n";
    return 1;
  } catch (const std::exception& error) {
    std::cerr << "vellix: " << error.what() << "\n";
    return 1;
  }
}

}  // namespace app

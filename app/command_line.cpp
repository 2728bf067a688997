#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <limits>
#include <ostream>

namespace app {
namespace {

// Whole numbers and seconds are checked as text, before CLI11 converts them: its own conversion takes
// "-1" for an unsigned seed and wraps it, and its range messages print the bounds of a double in full.
template <typename T>
bool ReadWhole(const std::string& text, T min, T max, T* value = nullptr) {
  T read{};
  const char* end = text.data() + text.size();
  auto [stop, problem] = std::from_chars(text.data(), end, read);
  if (text.empty() || problem != std::errc() || stop != end || read < min || read > max) return false;
  if (value) *value = read;
  return true;
}

template <typename T>
CLI::Validator WholeNumber(T min, T max) {
  const std::string range = std::to_string(min) + " to " + std::to_string(max);
  return CLI::Validator(
      [min, max, range](std::string& text) -> std::string {
        if (ReadWhole(text, min, max)) return {};
        return "takes a whole number from " + range + ", not '" + text + "'";
      },
      "from " + range);
}

CLI::Validator PositiveSeconds() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        double read = 0;
        const char* end = text.data() + text.size();
        auto [stop, problem] = std::from_chars(text.data(), end, read);
        if (!text.empty() && problem == std::errc() && stop == end && std::isfinite(read) && read > 0)
          return {};
        return "takes a number of seconds above 0, not '" + text + "'";
      },
      "above 0");
}

constexpr int kMaxCount = std::numeric_limits<int>::max();

}  // namespace

std::variant<CommandLine, int> CommandLine::Parse(int argc, const char* const* argv, std::ostream& out,
                                                  std::ostream& err) {
  CommandLine result;
  std::string seed = std::to_string(result.seed);
  std::string dataDir;
  CLI::App cli("Vellix: a creature with tentacles eats its way through the levels.", "vellix");
  cli.add_option("--seed", seed, "Seed of the game's random generator; the same seed plays the same game")
      ->capture_default_str()
      ->check(WholeNumber<uint64_t>(0, std::numeric_limits<uint64_t>::max()));
  CLI::Option* dataDirOption =
      cli.add_option("--data-dir", dataDir,
                     "Folder for the saved progress (prefs.sqlite3) and the log (vellix.log); default: "
                     "$XDG_DATA_HOME/vellix, or ~/.local/share/vellix");
  std::string contentDir;
  CLI::Option* contentOption = cli.add_option(
      "--content", contentDir, "Folder of the game's content (levels, enemies); default: the built-in one");
  // Options given after the command belong to the program too (`vellix demo --seed 3`); commands take
  // this setting from the program when they are added.
  cli.fallthrough();
  CLI::App* sim = cli.add_subcommand(
      "sim",
      "Play headless: the built-in player plays from the launch scene (the default without a display)");
  sim->add_option("--tries", result.sim.tries, "Stop after this many tries (0: no limit)")
      ->capture_default_str()
      ->check(WholeNumber(0, kMaxCount));
  sim->add_option("--levels", result.sim.levels, "Stop after this many won levels (0: no limit)")
      ->capture_default_str()
      ->check(WholeNumber(0, kMaxCount));
  sim->add_option("--max-game-seconds", result.sim.maxGameSeconds,
                  "Game seconds the run may take; a run that reaches them before its tries or levels fails")
      ->capture_default_str()
      ->check(PositiveSeconds());
  sim->add_option("--max-try-seconds", result.sim.maxTrySeconds,
                  "Game seconds one try may take; a try that neither wins nor loses by then fails the run")
      ->capture_default_str()
      ->check(PositiveSeconds());
  sim->add_option("--threads", result.sim.threads,
                  "Threads that move the enemies (0: the default); the output is the same for any count")
      ->capture_default_str()
      ->check(WholeNumber(0, 64));
  sim->add_option_function<std::string>(
         "--ads", [&result](const std::string& value) { result.sim.adsOn = value == "on"; },
         "The game's adverts: on (default) or off (no interstitials; rewards without videos)")
      ->check(CLI::IsMember({"on", "off"}));
  sim->add_option_function<std::string>(
         "--spend", [&result](const std::string& value) { result.sim.spend = *game::SpendRuleNamed(value); },
         "How the built-in player spends its coins between tries: none, greedy (the cheapest upgrade it "
         "can pay, again and again) or balanced (default: the four upgrades within one level of each "
         "other, one rewarded upgrade per visit, now and then a skin)")
      ->check(CLI::IsMember({"none", "greedy", "balanced"}));
  CLI::App* demo = cli.add_subcommand(
      "demo", "Play the framework demo headless: a stand-in player wins three levels in a row");
  CLI::App* play = cli.add_subcommand("play", "Play in a window (the default when a display is present)");
  play->add_option("--width", result.play.width, "Window width in pixels")
      ->capture_default_str()
      ->check(WholeNumber(64, 8192));
  play->add_option("--height", result.play.height, "Window height in pixels")
      ->capture_default_str()
      ->check(WholeNumber(64, 8192));
  play->add_option("--frames", result.play.frames,
                   "Quit after this many frames (0: play until the window closes)")
      ->check(WholeNumber(0, kMaxCount));
  std::string screenshot;
  CLI::Option* screenshotOption =
      play->add_option("--screenshot", screenshot, "Write the last frame to this PNG file");
  play->add_flag("--autoplay", result.play.autoplay, "Let the built-in player press start and steer");
  play->add_option("--scene", result.play.scene,
                   "Open this scene instead of the game's launch scene (development: 'showcase' shows every "
                   "kind of drawing)");
  cli.require_subcommand(0, 1);
  try {
    cli.parse(argc, argv);
    // An empty folder name would quietly mean the default one.
    for (const CLI::Option* folder : {dataDirOption, contentOption, screenshotOption}) {
      if (folder->count() > 0 && folder->as<std::string>().empty())
        throw CLI::ValidationError(folder->get_name(), "needs a path, not an empty value");
    }
  } catch (const CLI::ParseError& error) {
    const int status = cli.exit(error, out, err);
    return status == 0 ? 0 : kUsageError;
  }
  ReadWhole(seed, uint64_t{0}, std::numeric_limits<uint64_t>::max(), &result.seed);
  if (demo->parsed()) result.command = "demo";
  if (play->parsed()) result.command = "play";
  if (sim->parsed()) result.command = "sim";
  result.commandGiven = demo->parsed() || play->parsed() || sim->parsed();
  if (result.command == "sim" && result.sim.tries == 0 && result.sim.levels == 0) {
    err << "vellix sim: give --tries or --levels a limit above 0\n";
    return kUsageError;
  }
  result.contentDir = contentDir;
  result.play.screenshot = screenshot;
  result.dataDir = dataDir;
  return result;
}

}  // namespace app

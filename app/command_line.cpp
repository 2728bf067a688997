/*
 * Turns the program's arguments into a CommandLine, or into an exit status when the program should
 * end at once. Options are bound by reference to fields of the result or to local strings, which
 * CLI11 fills during parse, so those variables must live until then. Validators check each value
 * as text before it is converted. After parsing come the checks that CLI11 is not asked to do, and
 * the local strings are copied into the result.
 */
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
  // Accepts only text that is a number from end to end: "12x" stops early, " 12" and "+12" do not
  // start as numbers for from_chars, and a value too large for T sets problem. On failure *value
  // stays untouched.
  T read{};
  const char* end = text.data() + text.size();
  auto [stop, problem] = std::from_chars(text.data(), end, read);
  if (text.empty() || problem != std::errc() || stop != end || read < min || read > max) return false;
  if (value) *value = read;
  return true;
}

template <typename T>
CLI::Validator WholeNumber(T min, T max) {
  // The validator outlives this call, so it holds the bounds and their text by value. An empty
  // string returned from it means accepted, anything else is the error message; "from ..." is the
  // description for the help text.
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
        // from_chars also reads "inf" and "nan" as numbers, so isfinite has to turn them away.
        if (!text.empty() && problem == std::errc() && stop == end && std::isfinite(read) && read > 0)
          return {};
        return "takes a number of seconds above 0, not '" + text + "'";
      },
      "above 0");
}

// The counts are whole numbers of type int, so this bound refuses larger ones with the validator's
// message before any conversion.
constexpr int kMaxCount = std::numeric_limits<int>::max();

}  // namespace

std::variant<CommandLine, int> CommandLine::Parse(int argc, const char* const* argv, std::ostream& out,
                                                  std::ostream& err) {
  CommandLine result;
  // Kept as text during parsing, so that CLI11 never converts it to a number; ReadWhole does that
  // after the parse.
  std::string seed = std::to_string(result.seed);
  std::string dataDir;
  CLI::App cli("Vellix: a creature with tentacles eats its way through the levels.", "vellix");
  cli.add_option("--seed", seed, "Seed of the game's random generator; the same seed plays the same game")
      ->capture_default_str()
      ->check(WholeNumber<uint64_t>(0, std::numeric_limits<uint64_t>::max()));
  // The option pointers are kept for the test after the parse that refuses empty paths.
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
  // The check lets only "on" and "off" through, so whatever is not "on" here means off.
  sim->add_option_function<std::string>(
         "--ads", [&result](const std::string& value) { result.sim.adsOn = value == "on"; },
         "The game's adverts: on (default) or off (no interstitials; rewards without videos)")
      ->check(CLI::IsMember({"on", "off"}));
  // The result of SpendRuleNamed is dereferenced without a test, so each name in the IsMember list
  // below must be one it knows.
  sim->add_option_function<std::string>(
         "--spend", [&result](const std::string& value) { result.sim.spend = *game::SpendRuleNamed(value); },
         "How the built-in player spends its coins between tries: none, greedy (the cheapest upgrade it "
         "can pay, again and again) or balanced (default: the four upgrades within one level of each "
         "other, one rewarded upgrade per visit, now and then a skin)")
      ->check(CLI::IsMember({"none", "greedy", "balanced"}));
  std::string simRecord, simReplay;
  CLI::Option* simRecordOption =
      sim->add_option("--record", simRecord,
                      "Write the inputs of every frame, the seed and the content's digest to this file");
  CLI::Option* simReplayOption = sim->add_option(
      "--replay", simReplay, "Play a recorded file back frame for frame instead of the built-in player");
  // Giving both is a parse error: a run either writes a recording or plays one back.
  simRecordOption->excludes(simReplayOption);
  CLI::App* balance = cli.add_subcommand(
      "balance", "Play many independent players headless on every core and report each level's balance");
  balance->add_option("--players", result.balance.players, "Players, each with its own seed and data")
      ->capture_default_str()
      ->check(WholeNumber(1, kMaxCount));
  balance->add_option("--tries", result.balance.tries, "Tries each player plays")
      ->capture_default_str()
      ->check(WholeNumber(1, kMaxCount));
  balance->add_option("--jobs", result.balance.jobs, "Players played at once (0: one per core)")
      ->capture_default_str()
      ->check(WholeNumber(0, kMaxCount));
  balance->add_option("--spend", result.balance.spend, "How the players spend their coins")
      ->capture_default_str()
      ->check(CLI::IsMember({"none", "greedy", "balanced"}));
  // The option works on text while the field is a path, so the default goes out through a string
  // and the parsed text comes back after the parse.
  std::string balanceOut = result.balance.out.string();
  CLI::Option* balanceOutOption =
      balance->add_option("--out", balanceOut, "Folder for balance.csv, balance_run.csv and the plots")
          ->capture_default_str();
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
  // The delimiter splits one argument into several values, and the check applies to each: "30,300"
  // asks for two frames, while "0,30" is refused because frames count from 1.
  play->add_option(
          "--screenshot-at", result.play.screenshotFrames,
          "Write these frames (comma-separated, counted from 1) as PNG files named after --screenshot: "
          "shot.png gives shot-30.png, shot-300.png ... (default screenshot-30.png ...)")
      ->delimiter(',')
      ->check(WholeNumber(1, kMaxCount));
  play->add_flag("--gles", result.play.gles, "Draw on an OpenGL ES 3.0 context, as on phones");
  play->add_flag("--autoplay", result.play.autoplay, "Let the built-in player press start and steer");
  std::string playRecord, playReplay;
  CLI::Option* playRecordOption =
      play->add_option("--record", playRecord,
                       "Write the inputs of every frame, the seed and the content's digest to this file");
  CLI::Option* playReplayOption =
      play->add_option("--replay", playReplay, "Play a recorded file back frame for frame in the window");
  playRecordOption->excludes(playReplayOption);
  play->add_option("--scene", result.play.scene,
                   "Open this scene instead of the game's launch scene (development: 'showcase' shows every "
                   "kind of drawing)");
  // At most one command. With none, result.command keeps its default and commandGiven stays false,
  // so the caller can tell a default from a choice.
  cli.require_subcommand(0, 1);
  try {
    cli.parse(argc, argv);
    // An empty folder name would quietly mean the default one.
    for (const CLI::Option* folder :
         {dataDirOption, contentOption, screenshotOption, simRecordOption, simReplayOption, playRecordOption,
          playReplayOption, balanceOutOption}) {
      // count() tells an option given as empty from one left out, which is allowed. The error is
      // thrown inside the try block, so it is printed and turned into a status like CLI11's own.
      if (folder->count() > 0 && folder->as<std::string>().empty())
        throw CLI::ValidationError(folder->get_name(), "needs a path, not an empty value");
    }
  } catch (const CLI::ParseError& error) {
    // A request for help arrives as a ParseError too: exit prints the help to out and returns 0,
    // which is passed on. Each other status becomes kUsageError, so callers see a single code for
    // wrong usage.
    const int status = cli.exit(error, out, err);
    return status == 0 ? 0 : kUsageError;
  }
  // The return value needs no test: the text is either the default or has passed the validator
  // with the same bounds.
  ReadWhole(seed, uint64_t{0}, std::numeric_limits<uint64_t>::max(), &result.seed);
  if (demo->parsed()) result.command = "demo";
  if (play->parsed()) result.command = "play";
  if (sim->parsed()) result.command = "sim";
  if (balance->parsed()) result.command = "balance";
  result.commandGiven = demo->parsed() || play->parsed() || sim->parsed() || balance->parsed();
  result.sim.record = simRecord;
  result.sim.replay = simReplay;
  result.play.record = playRecord;
  result.play.replay = playReplay;
  result.balance.out = balanceOut;
  // This rule spans several options, so no single validator can check it. With --tries 0 and
  // --levels 3 the run has a limit and passes; with both at 0 it is refused. A replay is exempt,
  // which is why replay has to be copied into the result before this point.
  if (result.command == "sim" && result.sim.replay.empty() && result.sim.tries == 0 &&
      result.sim.levels == 0) {
    err << "vellix sim: give --tries or --levels a limit above 0\n";
    return kUsageError;
  }
  // These stay empty when their options were left out, so an empty path stands for "not given".
  result.contentDir = contentDir;
  result.play.screenshot = screenshot;
  result.dataDir = dataDir;
  return result;
}

}  // namespace app

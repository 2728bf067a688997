#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <ostream>

namespace app {

std::variant<CommandLine, int> CommandLine::Parse(int argc, const char* const* argv, std::ostream& out,
                                                  std::ostream& err) {
  CommandLine result;
  std::string dataDir;
  CLI::App cli("Vellix: a creature with tentacles eats its way through the levels.", "vellix");
  cli.add_option("--seed", result.seed,
                 "Seed of the game's random generator; the same seed plays the same game")
      ->capture_default_str();
  cli.add_option("--data-dir", dataDir,
                 "Folder for the saved progress (prefs.sqlite3) and the log (vellix.log); default: "
                 "$XDG_DATA_HOME/vellix, or ~/.local/share/vellix");
  std::string contentDir;
  cli.add_option("--content", contentDir,
                 "Folder of the game's content (levels, enemies); default: the built-in one");
  // Options given after the command belong to the program too (`vellix demo --seed 3`); commands take
  // this setting from the program when they are added.
  cli.fallthrough();
  CLI::App* sim = cli.add_subcommand(
      "sim",
      "Play headless: the built-in player plays from the launch scene (the default without a display)");
  sim->add_option("--tries", result.sim.tries, "Stop after this many tries (0: no limit)")
      ->capture_default_str()
      ->check(CLI::NonNegativeNumber);
  sim->add_option("--levels", result.sim.levels, "Stop after this many won levels (0: no limit)")
      ->capture_default_str()
      ->check(CLI::NonNegativeNumber);
  CLI::App* demo = cli.add_subcommand(
      "demo", "Play the framework demo headless: a stand-in player wins three levels in a row");
  CLI::App* play = cli.add_subcommand("play", "Play in a window (the default when a display is present)");
  play->add_option("--width", result.play.width, "Window width in pixels")
      ->capture_default_str()
      ->check(CLI::Range(64, 8192));
  play->add_option("--height", result.play.height, "Window height in pixels")
      ->capture_default_str()
      ->check(CLI::Range(64, 8192));
  play->add_option("--frames", result.play.frames,
                   "Quit after this many frames (0: play until the window closes)")
      ->check(CLI::NonNegativeNumber);
  std::string screenshot;
  play->add_option("--screenshot", screenshot, "Write the last frame to this PNG file");
  play->add_option(
          "--screenshot-at", result.play.screenshotFrames,
          "Write these frames (comma-separated, counted from 1) as PNG files named after --screenshot: "
          "shot.png gives shot-30.png, shot-300.png ... (default screenshot-30.png ...)")
      ->delimiter(',')
      ->check(CLI::PositiveNumber);
  play->add_flag("--gles", result.play.gles, "Draw on an OpenGL ES 3.0 context, as on phones");
  play->add_flag("--autoplay", result.play.autoplay, "Let the built-in player press start and steer");
  play->add_option("--scene", result.play.scene,
                   "Open this scene instead of the game's launch scene (development: 'showcase' shows every "
                   "kind of drawing)");
  cli.require_subcommand(0, 1);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return cli.exit(error, out, err);
  }
  if (demo->parsed()) result.command = "demo";
  if (play->parsed()) result.command = "play";
  if (sim->parsed()) result.command = "sim";
  result.commandGiven = demo->parsed() || play->parsed() || sim->parsed();
  if (result.command == "sim" && result.sim.tries == 0 && result.sim.levels == 0) {
    err << "vellix sim: give --tries or --levels a limit above 0\n";
    return 2;
  }
  result.contentDir = contentDir;
  result.play.screenshot = screenshot;
  result.dataDir = dataDir;
  return result;
}

}  // namespace app

#include "app/play/play_command.h"

#include <cstdio>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include "app/game_setup.h"
#include "app/play/play_setup.h"
#include "engine/core/world.h"
#include "engine/log/file_log_sink.h"
#include "engine/log/log.h"
#include "engine/prefs/prefs_store.h"
#include "engine/time/os_clock.h"
#include "game/content/content_error.h"

namespace app {

PlayCommand::Outcome PlayCommand::Run(const Options& options, std::ostream& err) {
  Outcome outcome;
  std::shared_ptr<const game::GameContent> content;
  try {
    content = GameSetup::LoadContent(options.contentDir);
  } catch (const game::ContentError& error) {
    err << "vellix: bad content: " << error.what() << "\n";
    outcome.exitCode = 2;
    return outcome;
  }
  std::unique_ptr<engine::PrefsStore> prefs = engine::PrefsStore::Open(options.dataDir);
  engine::FileLogSink logFile(options.dataDir / "vellix.log");
  engine::Log::Info("Play: seed " + std::to_string(options.seed) + ", data in " + options.dataDir.string());

  engine::WorldOptions worldOptions;
  worldOptions.clock = std::make_unique<engine::OsClock>();
  worldOptions.prefs = prefs.get();
  worldOptions.seed = options.seed;

  {
    engine::World world(std::move(worldOptions));
    std::optional<std::string> scene =
        PlaySetup::RegisterScenes(world, options.play.scene, content, options.dataDir);
    if (!scene) {
      err << "vellix: there is no scene '" << options.play.scene << "'\n";
      outcome.exitCode = 1;
      return outcome;
    }
    std::unique_ptr<AutoPlayer> player;
    render::PlayOptions play;
    play.window.width = options.play.width;
    play.window.height = options.play.height;
    play.frames = options.play.frames;
    play.screenshot = options.play.screenshot;
    play.screenshotFrames = options.play.screenshotFrames;
    play.window.gles = options.play.gles;
    if (options.play.autoplay) {
      player = PlaySetup::MakeAutoPlayer(options.play.scene);
      play.beforeFrame = [&player](engine::World& w) { player->Tick(w); };
    }
    try {
      // The window first: the scene is laid out for its size.
      render::PlaySession session(world, std::move(play));
      world.LoadSceneNow(*scene);
      outcome.result = session.Run();
    } catch (const std::runtime_error& error) {
      err << "vellix: " << error.what() << "\n";
      outcome.exitCode = 1;
      return outcome;
    }
  }
  prefs->Save();
  outcome.exitCode = outcome.result.exitCode;
  return outcome;
}

void PlayCommand::PrintSummary(const Outcome& outcome, std::ostream& out) {
  const render::PlayResult& r = outcome.result;
  char line[256];
  std::snprintf(line, sizeof line,
                "Played %d frames; last frame: %d draw calls in the 3D pass for %d instances (%d meshes, %d "
                "tentacle segments, %d particles); mean frame work %.2f ms, drawing %.2f ms.\n",
                r.frames, r.lastFrame.drawCalls3d, r.lastFrame.instances, r.lastFrame.meshes,
                r.lastFrame.tentacleSegments, r.lastFrame.particles, r.meanWorkMs, r.meanDrawMs);
  out << line;
}

}  // namespace app

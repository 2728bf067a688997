#include "app/play/play_command.h"

#include <cstdio>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include "app/command_session.h"
#include "app/play/ad_overlay_setup.h"
#include "app/play/play_setup.h"
#include "engine/core/world.h"
#include "engine/time/os_clock.h"

namespace app {

PlayCommand::Outcome PlayCommand::Run(const Options& options, std::ostream& err) {
  Outcome outcome;
  if (std::optional<std::string> problem = PlaySetup::PrepareDisplay()) {
    err << "vellix play: " << *problem << "\n";
    outcome.exitCode = 1;
    return outcome;
  }
  std::shared_ptr<const game::GameContent> content = CommandSession::LoadContent(options.contentDir, err);
  if (!content) {
    outcome.exitCode = CommandSession::kBadContent;
    return outcome;
  }
  std::unique_ptr<CommandSession> session =
      CommandSession::Open({"Play", options.seed, options.dataDir}, std::make_unique<engine::OsClock>());

  {
    engine::World world(session->TakeWorldOptions());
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
    play.adverts = AdOverlaySetup::For(*content);
    if (options.play.autoplay) {
      player = PlaySetup::MakeAutoPlayer(options.play.scene);
      play.beforeFrame = [&player](engine::World& w) { player->Tick(w); };
    }
    try {
      // The window first: the scene is laid out for its size.
      render::PlaySession window(world, std::move(play));
      world.LoadSceneNow(*scene);
      outcome.result = window.Run();
    } catch (const std::runtime_error& error) {
      err << "vellix: " << error.what() << "\n";
      outcome.exitCode = 1;
      return outcome;
    }
  }
  session->Save();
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

/*
 * Runs the game in a window, with optional autoplay, recording or replay. Run checks everything
 * that can fail early, picks a clock, opens the session on it, then builds the world and the
 * window and lets the window's loop call back before each frame. Progress is saved only after a
 * run that reached its end, once the world is gone.
 */
#include "app/play/play_command.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include "app/command_session.h"
#include "app/play/ad_overlay_setup.h"
#include "app/play/level_look_feed.h"
#include "app/play/play_setup.h"
#include "app/replay/replay_recorder.h"
#include "app/replay/replay_source.h"
#include "engine/core/world.h"
#include "engine/time/os_clock.h"
#include "engine/time/virtual_clock.h"
#include "game/ads/ads_switch.h"

namespace app {
namespace {

constexpr double kSteadyFrameSeconds = 1.0 / 60.0;

}  // namespace

PlayCommand::Outcome PlayCommand::Run(const Options& options, std::ostream& err) {
  // With a single stream, the replay's ordinary messages go to `err` too.
  return Run(options, err, err);
}

PlayCommand::Outcome PlayCommand::Run(const Options& options, std::ostream& out, std::ostream& err) {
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
  // A replay plays in a data directory of its own on the recorded clock; a recording keeps the readings.
  std::unique_ptr<ReplaySource> replay;
  std::unique_ptr<ReplayRecorder> recorder;
  // Open is tried only when a path was given, so a null result here means it failed.
  if (!options.play.replay.empty() &&
      !(replay = ReplaySource::Open(options.play.replay, options.contentDir, err))) {
    outcome.exitCode = ReplaySource::kBadReplay;
    return outcome;
  }
  if (!options.play.record.empty() &&
      !(recorder = ReplayRecorder::Open(options.play.record, options.seed, options.contentDir, true, err))) {
    outcome.exitCode = CommandLine::kUsageError;
    return outcome;
  }
  std::unique_ptr<engine::Clock> clock = std::make_unique<engine::OsClock>();
  engine::VirtualClock* steadyClock = nullptr;
  if (options.play.steadyFrames) {
    auto steady = std::make_unique<engine::VirtualClock>();
    steadyClock = steady.get();
    clock = std::move(steady);
  }
  if (replay) clock = replay->MakeClock();
  // Wrapped last, so the recorder sees the readings of whichever clock was picked above.
  if (recorder) clock = recorder->Wrap(std::move(clock));
  // During a replay the store and log live in the replay's directory, not in the one from the
  // options.
  const std::filesystem::path dataDir = replay ? replay->dataDir() : options.dataDir;
  std::unique_ptr<CommandSession> session =
      CommandSession::Open({"Play", replay ? replay->seed() : options.seed, dataDir}, std::move(clock));
  // Both get the store before the world does, and the replay goes first, so a recording made
  // during a replay starts from the store as the replay left it.
  if (replay) replay->Start(session->prefs(), out);
  if (recorder) recorder->Start(session->prefs());

  {
    engine::World world(session->TakeWorldOptions());
    // Set before the scenes are registered, because GameSetup::Prepare reads the switch when it
    // decides about the banner.
    if (replay) world.System<game::AdsSwitch>().on = replay->adsOn();
    std::optional<std::string> scene = PlaySetup::RegisterScenes(world, options.play.scene, content, dataDir);
    if (!scene) {
      err << "vellix: there is no scene '" << options.play.scene << "'\n";
      outcome.exitCode = 1;
      // Leaves without Save, as does the error path below.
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
    // Comes after RegisterScenes, since the overlay's texts need the SDK root to exist.
    play.adverts = AdOverlaySetup::For(*content);
    // A replay overrides autoplay: the recorded inputs must be the only ones steering the game.
    if (options.play.autoplay && !replay) player = PlaySetup::MakeAutoPlayer(options.play.scene);
    // Replaces the requested frame count with the recorded one. At least 1, because 0 means no
    // limit: an empty recording would otherwise play until the window is closed.
    if (replay) play.frames = std::max(1, static_cast<int>(replay->frames()));
    // Each level's theme colours the sky, fog and surround once its scene is in.
    LevelLookFeed looks(play.look);
    // The callback is handed over before the window exists, so it captures this pointer by
    // reference and skips the look until it is filled in below.
    render::PlaySession* shown = nullptr;
    // The order matters: the player or the replay acts first and the recorder comes last, after
    // the frame's input is in place. The locals captured by reference are declared outside the try
    // block, so they outlive the window that calls this.
    play.beforeFrame = [&](engine::World& w) {
      if (steadyClock) steadyClock->Advance(kSteadyFrameSeconds);
      if (shown) looks.Apply(w, *shown);
      if (player) player->Tick(w);
      if (replay) replay->BeforeFrame(w);
      if (recorder) recorder->BeforeFrame(w);
    };
    try {
      // The window first: the scene is laid out for its size.
      render::PlaySession window(world, std::move(play));
      shown = &window;
      world.LoadSceneNow(*scene);
      outcome.result = window.Run();
      // Finish needs the world, so it runs before the block ends.
      if (replay) outcome.replayStatus = replay->Finish(world, out, err);
      // A recording that fails to finish sets the status to 1, whatever the replay returned.
      if (recorder && !recorder->Finish(world, err)) outcome.replayStatus = 1;
    } catch (const std::runtime_error& error) {
      err << "vellix: " << error.what() << "\n";
      outcome.exitCode = 1;
      return outcome;
    }
  }
  session->Save();
  // The window's own failure wins: results 3 and 1 give 3, while 0 and 1 give 1.
  outcome.exitCode = outcome.result.exitCode != 0 ? outcome.result.exitCode : outcome.replayStatus;
  return outcome;
}

void PlayCommand::PrintSummary(const Outcome& outcome, std::ostream& out) {
  const render::PlayResult& r = outcome.result;
  char line[256];
  // The arguments must keep the order and types of the format; snprintf cuts the text at 255
  // characters rather than overrun the buffer.
  std::snprintf(line, sizeof line,
                "Played %d frames; last frame: %d draw calls in the 3D pass for %d instances (%d meshes, %d "
                "tentacle segments, %d particles), at most %d draw calls; mean frame work %.2f ms, drawing "
                "%.2f ms.\n",
                r.frames, r.lastFrame.drawCalls3d, r.lastFrame.instances, r.lastFrame.meshes,
                r.lastFrame.tentacleSegments, r.lastFrame.particles, r.maxDrawCalls3d, r.meanWorkMs,
                r.meanDrawMs);
  out << line;
}

}  // namespace app

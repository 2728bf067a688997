/*
 * Plays the demo scene on simulated time and sums it up. Run shares one report with the scene,
 * steps clock and world together until the report shows enough levels or time runs out, then saves
 * and copies the report into the Outcome. PrintSummary works from that Outcome alone.
 */
#include "app/demo_command.h"

#include <cstdio>
#include <memory>
#include <ostream>
#include <string>

#include "app/command_session.h"
#include "app/text_format.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/time/virtual_clock.h"
#include "game/scenes/framework_demo_scene.h"

namespace app {
namespace {

constexpr double kFrameTime = 1.0 / 60.0;

}  // namespace

DemoCommand::Outcome DemoCommand::Run(const Options& options) {
  std::unique_ptr<CommandSession> session =
      CommandSession::Open({"Demo", options.seed, options.dataDir}, std::make_unique<engine::VirtualClock>());
  // Safe to dereference because Open was just given a VirtualClock. The reference must not be used
  // after the world's block, since the clock goes into the world's options.
  engine::VirtualClock& time = *session->virtualClock();

  Outcome outcome;
  auto report = std::make_shared<game::FrameworkDemoReport>();
  {
    engine::World world(session->TakeWorldOptions());
    game::FrameworkDemoScene::Register(world.scenes(), report);
    world.LoadSceneNow(game::FrameworkDemoScene::LaunchSceneName);
    // The time limit ends a run that stops winning: 120 s at 1/60 s a frame is about 7200 frames.
    // With zero levels asked for, no frame runs and the outcome counts as finished.
    while (report->levelsCompleted < options.levelsToPlay && time.Now() < options.maxSeconds) {
      time.Advance(kFrameTime);
      world.RunFrame();
      ++outcome.frames;
    }
    // Read inside the block, while the clock still exists.
    outcome.seconds = time.Now();
  }
  session->Save();
  outcome.report = *report;
  // Judged by levels and not by time, so a last win on the very frame that reaches the limit still
  // counts.
  outcome.finished = report->levelsCompleted >= options.levelsToPlay;
  if (!outcome.finished) {
    engine::Log::Error("Demo: gave up after " + FormatFixed(outcome.seconds, 1) + " s with " +
                       std::to_string(report->levelsCompleted) + " of " +
                       std::to_string(options.levelsToPlay) + " levels done");
  }
  return outcome;
}

void DemoCommand::PrintSummary(const Options& options, const Outcome& outcome, std::ostream& out) {
  out << "Vellix framework demo (seed " << options.seed << ", data in " << options.dataDir.string() << ")\n";
  for (const auto& won : outcome.report.wins) {
    std::string scene = won.sceneName;
    // Pads short names to 14 characters to line up the columns; a longer name is kept whole.
    scene.resize(std::max<size_t>(scene.size(), 14), ' ');
    out << "  level " << won.displayNumber << "  " << scene << "  " << won.eaten << " eaten, won in "
        << FormatFixed(won.tryTime, 1) << " s\n";
  }
  out << outcome.report.wins.size() << " levels won in " << FormatFixed(outcome.seconds, 1)
      << " s of game time (" << outcome.frames << " frames).";
  if (outcome.finished) {
    out << " Next run starts at level " << outcome.report.nextDisplayNumber << ", scene '"
        << outcome.report.nextSceneName << "'.\n";
  } else {
    out << " The demo did not finish its " << options.levelsToPlay << " levels.\n";
  }
}

}  // namespace app

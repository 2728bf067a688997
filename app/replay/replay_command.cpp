/*
 * Plays a recording back without a window: the source gives the seed, clock, saved values and
 * inputs, and frames run until it has no more. The recording and the content are checked first, so
 * a refusal ends the command before a session exists.
 */
#include "app/replay/replay_command.h"

#include <memory>
#include <ostream>

#include "app/command_session.h"
#include "app/game_setup.h"
#include "app/replay/replay_source.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/ads/ads_switch.h"

namespace app {

int ReplayCommand::Run(const std::filesystem::path& file, const std::filesystem::path& contentDir,
                       std::ostream& out, std::ostream& err) {
  std::unique_ptr<ReplaySource> source = ReplaySource::Open(file, contentDir, err);
  if (!source) return ReplaySource::kBadReplay;
  std::shared_ptr<const game::GameContent> content = CommandSession::LoadContent(contentDir, err);
  if (!content) return CommandSession::kBadContent;
  engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
  std::unique_ptr<CommandSession> session =
      CommandSession::Open({"Replay", source->seed(), source->dataDir()}, source->MakeClock());
  source->Start(session->prefs(), out);
  int status = 0;
  {
    engine::World world(session->TakeWorldOptions());
    // Set before the launch scene loads, so the scene already starts with the recorded switch.
    world.System<game::AdsSwitch>().on = source->adsOn();
    GameSetup::Prepare(world, content, source->dataDir());
    world.LoadSceneNow(GameSetup::LaunchScene());
    while (source->BeforeFrame(world))
      world.RunFrame();
    status = source->Finish(world, out, err);
  }
  // The session goes before the source, whose destructor removes the directory the session was
  // opened on.
  session.reset();
  return status;
}

}  // namespace app

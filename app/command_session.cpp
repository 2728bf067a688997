/*
 * Surrounds a command's world with its services. Open builds the store, the log file and the
 * clock; TakeWorldOptions lends the store and gives the clock away; Save writes the store
 * afterwards. The world gets only a raw pointer to the store, so the session has to outlive it.
 */
#include "app/command_session.h"

#include <ostream>
#include <utility>

#include "app/game_setup.h"
#include "engine/log/file_log_sink.h"
#include "engine/log/log.h"
#include "engine/prefs/prefs_store.h"
#include "engine/time/virtual_clock.h"
#include "game/content/content_error.h"

namespace app {

std::unique_ptr<CommandSession> CommandSession::Open(const Options& options,
                                                     std::unique_ptr<engine::Clock> clock) {
  std::unique_ptr<CommandSession> session(new CommandSession());
  // The store creates the data directory, so it opens before the log file.
  session->prefs_ = engine::PrefsStore::Open(options.dataDir);
  session->logFile_ = std::make_unique<engine::FileLogSink>(options.dataDir / "vellix.log");
  engine::Log::Info(options.name + ": seed " + std::to_string(options.seed) + ", data in " +
                    options.dataDir.string());
  // Looked up before the move below empties `clock`. The pointer owns nothing and is good only as
  // long as the clock itself, which later leaves with the world's options.
  session->virtualClock_ = dynamic_cast<engine::VirtualClock*>(clock.get());
  session->clock_ = std::move(clock);
  session->seed_ = options.seed;
  return session;
}

std::shared_ptr<const game::GameContent> CommandSession::LoadContent(const std::filesystem::path& contentDir,
                                                                     std::ostream& err) {
  try {
    return GameSetup::LoadContent(contentDir);
  } catch (const game::ContentError& error) {
    // Only ContentError becomes a null result; other exceptions pass on to the caller.
    err << "vellix: bad content: " << error.what() << "\n";
    return nullptr;
  }
}

CommandSession::~CommandSession() = default;

engine::WorldOptions CommandSession::TakeWorldOptions() {
  engine::WorldOptions options;
  options.clock = std::move(clock_);
  options.prefs = prefs_.get();
  options.seed = seed_;
  return options;
}

void CommandSession::Save() {
  prefs_->Save();
}

}  // namespace app

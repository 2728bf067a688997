// CommandSession: what every game command (play, sim, demo) opens around its world: the preference store
// in the data directory (which makes the directory), the log file beside it with the command's first line,
// and the world's options on the command's clock with the seed and the store. The world must be gone
// before Save(), which writes the progress it left.
//
//   auto session = CommandSession::Open({"Sim", seed, dataDir}, std::make_unique<engine::VirtualClock>());
//   { engine::World world(session->TakeWorldOptions()); ... session->virtualClock()->Advance(dt); ... }
//   session->Save();
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>

#include "engine/core/world.h"

namespace engine {
class Clock;
class FileLogSink;
class PrefsStore;
class VirtualClock;
}  // namespace engine

namespace game {
struct GameContent;
}

namespace app {

class CommandSession {
 public:
  struct Options {
    /// The command's name at the head of its first log line ("Sim").
    std::string name;
    uint64_t seed = 1;
    std::filesystem::path dataDir;
  };

  /// Opens the store, then the log file, and logs "<name>: seed S, data in DIR". [Limit: a virtual clock is
  /// kept as virtualClock()]
  static std::unique_ptr<CommandSession> Open(const Options& options, std::unique_ptr<engine::Clock> clock);
  /// The game's content from `contentDir` (the built-in one when empty), or null after one line on `err`
  /// naming the bad file and value; the command then stops with kBadContent.
  static std::shared_ptr<const game::GameContent> LoadContent(const std::filesystem::path& contentDir,
                                                              std::ostream& err);
  static constexpr int kBadContent = 2;

  ~CommandSession();
  CommandSession(const CommandSession&) = delete;
  CommandSession& operator=(const CommandSession&) = delete;

  /// The options for the command's world; once only (the clock moves into them).
  engine::WorldOptions TakeWorldOptions();
  /// The clock handed in, when it was a virtual one: the command steps it frame by frame. Else null.
  engine::VirtualClock* virtualClock() const { return virtualClock_; }
  engine::PrefsStore& prefs() const { return *prefs_; }
  /// Writes the progress now; call it once the world is gone.
  void Save();

 private:
  CommandSession() = default;

  std::unique_ptr<engine::PrefsStore> prefs_;
  std::unique_ptr<engine::FileLogSink> logFile_;
  std::unique_ptr<engine::Clock> clock_;
  engine::VirtualClock* virtualClock_ = nullptr;
  uint64_t seed_ = 1;
};

}  // namespace app

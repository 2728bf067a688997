// ReplayRecorder: `--record FILE` of `vellix sim` and `vellix play`: the command's clock is wrapped so that
// its readings are kept, the saved values the game starts from are noted, every frame's inputs are taken
// just before the frame runs, and at the end the file gets the tries seen and the world's digest.
//
//   auto recorder = ReplayRecorder::Open(file, seed, contentDir, err);   // null: cannot write there
//   session = CommandSession::Open(..., recorder->Wrap(std::move(clock)));
//   recorder->Start(session->prefs());
//   { World world(...); ... recorder->BeforeFrame(world); world.RunFrame(); ... recorder->Finish(world, err);
//   }
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/replay/try_watcher.h"
#include "engine/replay/input_recorder.h"

namespace engine {
class Clock;
class PrefsStore;
class World;
}  // namespace engine

namespace app {

class ReplayRecorder {
 public:
  /// Null after one line on `err` when the file cannot be written or the content read.
  static std::unique_ptr<ReplayRecorder> Open(const std::filesystem::path& file, uint64_t seed,
                                              const std::filesystem::path& contentDir, bool adsOn,
                                              std::ostream& err);

  /// The clock to make the world on: `clock`, with its readings kept.
  std::unique_ptr<engine::Clock> Wrap(std::unique_ptr<engine::Clock> clock);
  /// Notes the saved values the game starts from; call before the world is made.
  void Start(const engine::PrefsStore& prefs);
  /// Takes the frame's inputs; call right before World::RunFrame.
  void BeforeFrame(engine::World& world);
  /// Writes the file; false after one line on `err`.
  bool Finish(engine::World& world, std::ostream& err);

 private:
  ReplayRecorder() = default;

  std::filesystem::path path_;
  std::ofstream file_;
  engine::InputRecording heading_;
  std::unique_ptr<engine::InputRecorder> inputs_;
  TryWatcher tries_;
  std::vector<std::string> tryLines_;
  bool adsOn_ = true;
};

}  // namespace app

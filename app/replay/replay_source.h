// ReplaySource: `--replay FILE` of `vellix sim` and `vellix play`: reads and checks a recording, then gives
// its inputs to the world frame for frame. The game is played in a fresh temporary data directory (removed
// afterwards) that starts from the recorded saved values, with the recorded seed and clock readings, so the
// player's own progress is never touched. At the end it prints the tries it saw and the world's digest,
// and says whether they are the recorded ones.
//
//   auto source = ReplaySource::Open(file, contentDir, err);   // null: exit with kBadReplay
//   session = CommandSession::Open({"Replay", source->seed(), source->dataDir()}, source->MakeClock());
//   source->Start(session->prefs(), out);
//   { World world(...); ... while (source->BeforeFrame(world)) world.RunFrame(); status =
//   source->Finish(world, out, err); }
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/replay/try_watcher.h"
#include "engine/replay/input_player.h"
#include "engine/replay/input_recording.h"

namespace engine {
class Clock;
class PrefsStore;
class World;
}  // namespace engine

namespace app {

class ReplaySource {
 public:
  /// A file that cannot be read, is not a recording, or was made with other content or another version.
  static constexpr int kBadReplay = 2;
  /// The replay ended in another state than the recording.
  static constexpr int kDiverged = 1;

  /// Null after one line on `err`.
  static std::unique_ptr<ReplaySource> Open(const std::filesystem::path& file,
                                            const std::filesystem::path& contentDir, std::ostream& err);
  /// The digest of the content folder (the built-in one when empty); false after one line on `err`.
  static bool DigestContent(const std::filesystem::path& contentDir, std::string& digest, std::ostream& err);

  ~ReplaySource();
  ReplaySource(const ReplaySource&) = delete;
  ReplaySource& operator=(const ReplaySource&) = delete;

  /// How a recording notes what else the game started from: the advert switch and the device's identifier
  /// (the advert services hand it on, so the game depends on it).
  static std::string Settings(bool adsOn, const std::string& deviceId) {
    return std::string(adsOn ? "ads=on" : "ads=off") + " device=" + deviceId;
  }

  uint64_t seed() const { return recording_.seed; }
  /// The advert switch the recording was made with.
  bool adsOn() const { return adsOn_; }
  size_t frames() const { return recording_.frames.size(); }
  const std::filesystem::path& dataDir() const { return dataDir_; }
  /// Once: the world's clock, which must not outlive this source.
  std::unique_ptr<engine::Clock> MakeClock();
  /// Restores the recorded saved values; the try lines seen go to `out` as they end.
  void Start(engine::PrefsStore& prefs, std::ostream& out);
  /// Gives the world the next frame's inputs; false when every frame has been played.
  bool BeforeFrame(engine::World& world);
  /// 0 when the replay saw the recorded tries and ended in the recorded state; kDiverged (one line on
  /// `err`) otherwise.
  int Finish(const engine::World& world, std::ostream& out, std::ostream& err);

 private:
  ReplaySource() = default;

  std::filesystem::path file_;
  engine::InputRecording recording_;
  std::unique_ptr<engine::InputPlayer> player_;
  std::filesystem::path dataDir_;
  TryWatcher tries_;
  std::vector<std::string> tryLines_;
  std::ostream* out_ = nullptr;
  bool adsOn_ = true;
};

}  // namespace app

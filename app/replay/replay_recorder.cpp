/*
 * Gathers what a later replay needs and writes it in one go at the end. Open fixes the heading,
 * Wrap and Start add the clock and the starting values, BeforeFrame collects inputs and ended
 * tries, and Finish joins them with the world's digest.
 */
#include "app/replay/replay_recorder.h"

#include <ostream>

#include "app/game_setup.h"
#include "app/replay/content_digest.h"
#include "app/replay/replay_source.h"
#include "app/sim/sim_command.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"
#include "engine/replay/recording_clock.h"
#include "engine/replay/world_digest.h"
#include "engine/services/application.h"

namespace app {

std::unique_ptr<ReplayRecorder> ReplayRecorder::Open(const std::filesystem::path& file, uint64_t seed,
                                                     const std::filesystem::path& contentDir, bool adsOn,
                                                     std::ostream& err) {
  std::unique_ptr<ReplayRecorder> recorder(new ReplayRecorder());
  recorder->path_ = file;
  // Opened now although only Finish writes to it, so an unwritable path is found before any play.
  // An existing file is emptied here.
  recorder->file_.open(file, std::ios::binary | std::ios::trunc);
  if (!recorder->file_) {
    err << "vellix: cannot write the recording " << file.string() << "\n";
    return nullptr;
  }
  recorder->heading_.version = engine::Application::BuildVersion();
  recorder->heading_.seed = seed;
  recorder->adsOn_ = adsOn;
  if (!ReplaySource::DigestContent(contentDir, recorder->heading_.contentDigest, err)) return nullptr;
  // The raw pointer stays valid when the caller moves the unique_ptr, since the recorder itself
  // stays at its heap address.
  recorder->tries_.onTryEnded = [r = recorder.get()](const game::TryReport& report) {
    r->tryLines_.push_back(SimCommand::TryLine(report));
  };
  return recorder;
}

std::unique_ptr<engine::Clock> ReplayRecorder::Wrap(std::unique_ptr<engine::Clock> clock) {
  auto recording = std::make_unique<engine::RecordingClock>(std::move(clock));
  // BeforeFrame and Finish use inputs_, so Wrap has to come before both.
  inputs_ = std::make_unique<engine::InputRecorder>(*recording);
  return recording;
}

void ReplayRecorder::Start(const engine::PrefsStore& prefs) {
  heading_.prefs = prefs.Snapshot();
}

void ReplayRecorder::BeforeFrame(engine::World& world) {
  // ReplaySource::BeforeFrame keeps the same order, so both watchers look at the world at the same
  // point of a frame.
  tries_.BeforeFrame(world);
  inputs_->BeforeFrame(world);
}

bool ReplayRecorder::Finish(engine::World& world, std::ostream& err) {
  engine::InputRecording& recording = inputs_->Finish();
  recording.version = heading_.version;
  recording.seed = heading_.seed;
  recording.contentDigest = heading_.contentDigest;
  recording.settings = ReplaySource::Settings(adsOn_, world.System<engine::Application>().deviceId());
  recording.prefs = heading_.prefs;
  recording.tryLines = tryLines_;
  recording.worldDigest = engine::WorldDigest::Of(world);
  recording.Write(file_);
  file_.close();
  // Closing flushes the buffer, so testing the stream afterwards also catches a write that fails
  // only then.
  if (file_) return true;
  err << "vellix: cannot write the recording " << path_.string() << "\n";
  return false;
}

}  // namespace app

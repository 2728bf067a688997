/*
 * Turns a recording into the surroundings of a new run and judges how that run ends. Open reads
 * and checks the file, makes the temporary data directory and sets up the input player and the try
 * watcher. The caller then takes the clock, restores the saved values with Start, and calls
 * BeforeFrame ahead of each frame until it gives false. Finish compares the tries and the world's
 * digest with the recorded ones.
 */
#include "app/replay/replay_source.h"

#include <stdlib.h>

#include <exception>
#include <fstream>
#include <ostream>
#include <sstream>

#include "app/replay/content_digest.h"
#include "app/sim/sim_command.h"
#include "engine/prefs/prefs_store.h"
#include "engine/replay/replay_clock.h"
#include "engine/replay/world_digest.h"
#include "engine/services/application.h"
#include "engine/services/text_file.h"
#include "game/content/game_content.h"

namespace app {
namespace {

// Hours of play recorded frame by frame stay far below this.
constexpr std::size_t kLargestReplay = std::size_t{1} << 30;

}  // namespace

bool ReplaySource::DigestContent(const std::filesystem::path& contentDir, std::string& digest,
                                 std::ostream& err) {
  const std::filesystem::path dir = contentDir.empty() ? game::GameContent::BuiltInDirectory() : contentDir;
  try {
    // The digest is assigned only when the whole folder was read, so a failure leaves the caller's
    // string as it was.
    digest = ContentDigest::Of(dir);
    return true;
  } catch (const std::exception& error) {
    err << "vellix: cannot read the content in " << dir.string() << ": " << error.what() << "\n";
    return false;
  }
}

// The temporary directory is made only after the file, version, settings and content have passed,
// so a refused replay leaves none behind.
std::unique_ptr<ReplaySource> ReplaySource::Open(const std::filesystem::path& file,
                                                 const std::filesystem::path& contentDir, std::ostream& err) {
  std::unique_ptr<ReplaySource> source(new ReplaySource());
  source->file_ = file;
  std::istringstream in;
  try {
    in.str(engine::TextFile::Read(file, kLargestReplay));
  } catch (const engine::TextFileError& error) {
    err << "vellix: cannot read the replay " << file.string() << ": " << error.reason() << "\n";
    return nullptr;
  }
  try {
    source->recording_ = engine::InputRecording::Parse(in);
  } catch (const engine::ReplayFileError& error) {
    err << "vellix: bad replay " << file.string() << ": " << error.what() << "\n";
    return nullptr;
  } catch (const std::exception& error) {
    err << "vellix: bad replay " << file.string() << ": " << error.what() << "\n";
    return nullptr;
  }
  const engine::InputRecording& r = source->recording_;
  // Another build may turn the same inputs into another state, so the versions have to be equal,
  // not just close.
  if (r.version != engine::Application::BuildVersion()) {
    err << "vellix: the replay " << file.string() << " was recorded by version " << r.version
        << " of the game, this is version " << engine::Application::BuildVersion() << "\n";
    return nullptr;
  }
  // Splits at white space: "ads=off device=ab12" gives "ads=off", "device=ab12" and an empty rest.
  // A third word would land in rest and have the file refused.
  std::istringstream settings(r.settings);
  std::string ads, device, rest;
  settings >> ads >> device >> rest;
  if ((ads != "ads=on" && ads != "ads=off") || device.rfind("device=", 0) != 0 || !rest.empty()) {
    err << "vellix: bad replay " << file.string() << ": unknown settings '" << r.settings << "'\n";
    return nullptr;
  }
  source->adsOn_ = ads == "ads=on";
  std::string digest;
  if (!DigestContent(contentDir, digest, err)) return nullptr;
  if (r.contentDigest != digest) {
    err << "vellix: the replay " << file.string() << " was recorded on other content (digest "
        << r.contentDigest << ", this content " << digest << ")\n";
    return nullptr;
  }
  // mkdtemp overwrites the six X in place, so it needs a writable buffer, and afterwards pattern
  // holds the name of the directory it made.
  std::string pattern = (std::filesystem::temp_directory_path() / "vellix-replay-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    err << "vellix: cannot make a data directory for the replay in " << std::filesystem::temp_directory_path()
        << "\n";
    return nullptr;
  }
  // Set only once the directory exists; from here on the destructor removes it, also when a later
  // step throws.
  source->dataDir_ = pattern;
  // The game reads the device's identifier from its data directory.
  std::ofstream(source->dataDir_ / engine::Application::kDeviceIdFile) << device.substr(7) << "\n";
  source->player_ = std::make_unique<engine::InputPlayer>(source->recording_);
  // Lines are kept whether or not there is a stream yet, because Finish compares them; printing
  // starts once Start has set out_.
  source->tries_.onTryEnded = [s = source.get()](const game::TryReport& report) {
    s->tryLines_.push_back(SimCommand::TryLine(report));
    if (s->out_) *s->out_ << s->tryLines_.back() << "\n";
  };
  return source;
}

ReplaySource::~ReplaySource() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor. The path
  // is empty for a source that was refused early.
  if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ignored);
}

std::unique_ptr<engine::Clock> ReplaySource::MakeClock() {
  return player_->MakeClock();
}

void ReplaySource::Start(engine::PrefsStore& prefs, std::ostream& out) {
  engine::InputPlayer::RestorePrefs(recording_, prefs);
  // Only the address is kept, so the stream has to live until the last try has been reported.
  out_ = &out;
}

bool ReplaySource::BeforeFrame(engine::World& world) {
  // Tested before the watcher runs: a recording of 100 frames gives it at most 100 looks at the
  // world, as many as it had while recording. One more look could report a try the recording never
  // saw.
  if (player_->framesPlayed() >= recording_.frames.size()) return false;
  tries_.BeforeFrame(world);
  return player_->BeforeFrame(world);
}

int ReplaySource::Finish(const engine::World& world, std::ostream& out, std::ostream& err) {
  const std::string digest = engine::WorldDigest::Of(world);
  out << "replay: " << player_->framesPlayed() << " frames, world digest " << digest << "\n";
  std::string why;
  // Only the first mismatch is named, in the order input player, tries, digest, so the most
  // telling reason wins over the bare digest.
  if (!player_->diverged().empty()) {
    why = player_->diverged();
  } else if (tryLines_ != recording_.tryLines) {
    why = "it played " + std::to_string(tryLines_.size()) + " tries unlike the " +
          std::to_string(recording_.tryLines.size()) + " recorded";
  } else if (digest != recording_.worldDigest) {
    why = "the world's digest is " + digest + ", the recording's " + recording_.worldDigest;
  }
  if (why.empty()) return 0;
  err << "vellix: the replay " << file_.string() << " ended in another state than recorded: " << why << "\n";
  return kDiverged;
}

}  // namespace app

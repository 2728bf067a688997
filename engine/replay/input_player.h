// InputPlayer: gives a world the inputs of a recording again, frame for frame (see InputRecording). The
// world runs on the recording's clock (MakeClock) from its making on and starts from the recorded saved
// values with the recorded seed; before each World::RunFrame the caller calls BeforeFrame, which replaces
// whatever input was queued live by the recorded one.
//
//   InputPlayer player(recording);
//   options.clock = player.MakeClock();   // and the world's prefs restored, its seed
//   while (player.BeforeFrame(world)) world.RunFrame();
//   if (player.diverged()) ...   // the world no longer matched what was recorded
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/replay/input_recording.h"
#include "engine/replay/replay_clock.h"

namespace engine {

class World;

class InputPlayer {
 public:
  explicit InputPlayer(const InputRecording& recording) : recording_(recording) {}

  /// A clock that gives the recorded readings, the prelude's first; BeforeFrame moves it to each frame's
  /// first reading, since a recording also holds the readings its front end took between frames (a built-in
  /// player's), which the replayed world does not take. The clock must live as long as this player uses it.
  std::unique_ptr<ReplayClock> MakeClock();
  /// Writes the recorded saved values into `prefs` (after clearing it).
  static void RestorePrefs(const InputRecording& recording, PrefsStore& prefs);

  /// Applies the next frame's inputs; false (and nothing applied) when every frame has been played.
  bool BeforeFrame(World& world);
  size_t framesPlayed() const { return next_; }
  /// Why the world stopped matching the recording (a joystick or advert that was not there), or empty.
  const std::string& diverged() const { return diverged_; }

 private:
  const InputRecording& recording_;
  size_t next_ = 0;
  ReplayClock* clock_ = nullptr;
  std::vector<size_t> frameStarts_;
  std::string diverged_;
};

}  // namespace engine

// InputRecorder: writes down, frame by frame, what a world takes in from outside (see InputRecording). The
// world must run on a RecordingClock from its making on; the front end calls BeforeFrame after it has
// queued the frame's input and set what it sets (the built-in player's joystick, a pause menu's time
// scale), right before World::RunFrame. Advert answers given between frames come from the mediation's
// outside answers.
//
//   auto clock = std::make_unique<RecordingClock>(std::make_unique<OsClock>());
//   InputRecorder recorder(*clock);          // then make the world on the clock
//   while (playing) { frontEnd.Feed(world); recorder.BeforeFrame(world); world.RunFrame(); }
//   InputRecording& recording = recorder.Finish();
#pragma once

#include "engine/replay/input_recording.h"
#include "engine/replay/recording_clock.h"

namespace engine {

class World;

class InputRecorder {
 public:
  explicit InputRecorder(RecordingClock& clock) : clock_(clock) {}

  void BeforeFrame(World& world);
  /// Closes the last frame (its clock readings); the recording's heading and ending are the caller's to fill.
  InputRecording& Finish();
  InputRecording& recording() { return recording_; }

 private:
  void TakeClockReads();

  RecordingClock& clock_;
  InputRecording recording_;
};

}  // namespace engine

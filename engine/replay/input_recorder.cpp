/*
 * Collects a world's outside inputs just before it runs a frame. The clock readings are known only
 * afterwards, so TakeClockReads adds them to the latest frame, or to the prelude while there is
 * none.
 */
#include "engine/replay/input_recorder.h"

#include "engine/core/world.h"
#include "engine/services/ad_mediation.h"
#include "engine/ui/joystick.h"

namespace engine {
void InputRecorder::TakeClockReads() {
  std::vector<double> reads = clock_.TakeReads();
  auto& into = recording_.frames.empty() ? recording_.preludeReads : recording_.frames.back().clockReads;
  into.insert(into.end(), reads.begin(), reads.end());
}

void InputRecorder::BeforeFrame(World& world) {
  // Must come before emplace_back, or the previous frame's readings would land in the new one.
  TakeClockReads();
  FrameInputs& frame = recording_.frames.emplace_back();
  frame.screenWidth = world.input().screenWidth();
  frame.screenHeight = world.input().screenHeight();
  frame.timeScale = world.time().timeScale();
  frame.events = world.input().queued();
  for (const Joystick* stick : world.FindObjectsOfType<Joystick>())
    frame.joysticks.push_back(stick->directionOverride());
  frame.adAnswers = world.System<AdMediation>().TakeOutsideAnswers();
}

InputRecording& InputRecorder::Finish() {
  TakeClockReads();
  return recording_;
}

}  // namespace engine

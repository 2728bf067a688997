#include "engine/replay/input_recorder.h"

#include "engine/core/world.h"
#include "engine/services/ad_mediation.h"
#include "engine/ui/joystick.h"

namespace engine {
namespace {

bool Answer(World& world, AdAnswer answer) {
  AdMediation& ads = world.System<AdMediation>();
  switch (answer) {
    case AdAnswer::Watch:
      return ads.WatchActiveAd();
    case AdAnswer::Close:
      return ads.CloseActiveAd();
    case AdAnswer::Click:
      return ads.ClickActiveAd();
  }
  return false;
}

}  // namespace

void InputRecorder::TakeClockReads() {
  std::vector<double> reads = clock_.TakeReads();
  auto& into = recording_.frames.empty() ? recording_.preludeReads : recording_.frames.back().clockReads;
  into.insert(into.end(), reads.begin(), reads.end());
}

void InputRecorder::BeforeFrame(World& world) {
  TakeClockReads();
  FrameInputs& frame = recording_.frames.emplace_back();
  frame.screenWidth = world.input().screenWidth();
  frame.screenHeight = world.input().screenHeight();
  frame.timeScale = world.time().timeScale();
  frame.events = world.input().queued();
  for (const Joystick* stick : world.FindObjectsOfType<Joystick>())
    frame.joysticks.push_back(stick->directionOverride());
  frame.adAnswers = std::exchange(pendingAnswers_, {});
}

bool InputRecorder::AnswerAd(World& world, AdAnswer answer) {
  if (!Answer(world, answer)) return false;
  pendingAnswers_.push_back(answer);
  return true;
}

InputRecording& InputRecorder::Finish() {
  TakeClockReads();
  return recording_;
}

}  // namespace engine

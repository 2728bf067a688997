/*
 * Feeds a recording back into a world. MakeClock joins the recorded clock readings into one list
 * and remembers where each frame's begin; BeforeFrame then moves the clock there and sets up
 * input, time scale, joysticks and advert answers. The caller owns the clock while a bare pointer
 * to it stays here, and the recording is held by reference, so both must outlive the playing.
 */
#include "engine/replay/input_player.h"

#include "engine/core/world.h"
#include "engine/services/ad_mediation.h"
#include "engine/ui/joystick.h"

namespace engine {

std::unique_ptr<ReplayClock> InputPlayer::MakeClock() {
  std::vector<double> reads = recording_.preludeReads;
  frameStarts_.clear();
  for (const FrameInputs& frame : recording_.frames) {
    // With 3 prelude readings and 2 in the first frame, the first two starts are 3 and 5.
    frameStarts_.push_back(reads.size());
    reads.insert(reads.end(), frame.clockReads.begin(), frame.clockReads.end());
  }
  auto clock = std::make_unique<ReplayClock>(std::move(reads));
  clock_ = clock.get();
  return clock;
}

void InputPlayer::RestorePrefs(const InputRecording& recording, PrefsStore& prefs) {
  prefs.DeleteAll();
  for (const auto& [key, value] : recording.prefs) {
    if (const int* i = std::get_if<int>(&value)) {
      prefs.SetInt(key, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
      prefs.SetFloat(key, *f);
    } else {
      prefs.SetString(key, std::get<std::string>(value));
    }
  }
}

bool InputPlayer::BeforeFrame(World& world) {
  if (next_ >= recording_.frames.size()) return false;
  if (clock_ && next_ < frameStarts_.size()) clock_->JumpTo(frameStarts_[next_]);
  // next_ has moved on by the time the messages below use it, so they number frames from 1.
  const FrameInputs& frame = recording_.frames[next_++];
  Input& input = world.input();
  input.ClearQueue();
  input.SetScreenSize(frame.screenWidth, frame.screenHeight);
  for (const InputEvent& event : frame.events)
    input.Queue(event);
  world.time().SetTimeScale(frame.timeScale);
  std::vector<Joystick*> sticks = world.FindObjectsOfType<Joystick>();
  // Only the first mismatch is kept; the loop below still sets the joysticks that both sides have.
  if (sticks.size() != frame.joysticks.size() && diverged_.empty()) {
    diverged_ = "frame " + std::to_string(next_) + " has " + std::to_string(sticks.size()) +
                " joysticks, the recording " + std::to_string(frame.joysticks.size());
  }
  for (size_t i = 0; i < sticks.size() && i < frame.joysticks.size(); ++i) {
    if (frame.joysticks[i]) {
      sticks[i]->SetDirectionOverride(*frame.joysticks[i]);
    } else {
      sticks[i]->ClearDirectionOverride();
    }
  }
  AdMediation& ads = world.System<AdMediation>();
  for (const AdAnswer& answer : frame.adAnswers) {
    if (!ads.Apply(answer) && diverged_.empty())
      diverged_ = "frame " + std::to_string(next_) + " answers an advert that is not on screen";
  }
  ads.TakeOutsideAnswers();  // given again here, they are the recording's, not new ones
  return true;
}

}  // namespace engine

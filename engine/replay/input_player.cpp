#include "engine/replay/input_player.h"

#include "engine/core/world.h"
#include "engine/services/ad_mediation.h"
#include "engine/ui/joystick.h"

namespace engine {

std::unique_ptr<ReplayClock> InputPlayer::MakeClock(const InputRecording& recording) {
  std::vector<double> reads = recording.preludeReads;
  for (const FrameInputs& frame : recording.frames)
    reads.insert(reads.end(), frame.clockReads.begin(), frame.clockReads.end());
  return std::make_unique<ReplayClock>(std::move(reads));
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
  const FrameInputs& frame = recording_.frames[next_++];
  Input& input = world.input();
  input.ClearQueue();
  input.SetScreenSize(frame.screenWidth, frame.screenHeight);
  for (const InputEvent& event : frame.events)
    input.Queue(event);
  world.time().SetTimeScale(frame.timeScale);
  std::vector<Joystick*> sticks = world.FindObjectsOfType<Joystick>();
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
  for (AdAnswer answer : frame.adAnswers) {
    bool answered = answer == AdAnswer::Watch   ? ads.WatchActiveAd()
                    : answer == AdAnswer::Close ? ads.CloseActiveAd()
                                                : ads.ClickActiveAd();
    if (!answered && diverged_.empty())
      diverged_ = "frame " + std::to_string(next_) + " answers an advert that is not on screen";
  }
  return true;
}

}  // namespace engine

// An audio back end that plays nothing but keeps time and records every play: headless runs and tests.
// A voice lasts the clip's length divided by its pitch (looping voices until stopped), counted in the real
// seconds passed to Advance.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

struct AudioPlayRecord {
  std::string clip;
  float volume;
  float pitch;
  bool loop;
};

class SilentAudioBackend final : public AudioBackend {
 public:
  VoiceId Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) override;
  void Update(VoiceId voice, const VoiceSettings& settings) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void Advance(double realSeconds) override;

  /// Every Play, in order.
  const std::vector<AudioPlayRecord>& plays() const { return plays_; }
  int stopCount() const { return stopCount_; }
  int playingCount() const { return static_cast<int>(voices_.size()); }
  void ClearRecords() {
    plays_.clear();
    stopCount_ = 0;
  }

 private:
  struct Voice {
    VoiceId id;
    double clipLength;  // seconds at pitch 1
    double remaining;   // seconds at the current pitch
    VoiceSettings settings;
  };

  Voice* Find(VoiceId voice);

  std::vector<Voice> voices_;
  std::vector<AudioPlayRecord> plays_;
  VoiceId nextVoice_ = 1;
  int stopCount_ = 0;
};

}  // namespace engine

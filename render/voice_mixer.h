// VoiceMixer: mixes the playing voices (clips with sample data) into a stereo float stream: each voice at
// its volume and pitch (read speed, linear interpolation between samples), looping or ending at the
// clip's end. Not thread-safe: SdlAudioBackend calls it with the audio device locked.
// Limits: at most kMaxVoices at once (a new voice then replaces the oldest); mono clips play centred.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace render {

class VoiceMixer {
 public:
  static constexpr size_t kMaxVoices = 32;

  /// [Limit: outputRate > 0]
  explicit VoiceMixer(int outputRate) : outputRate_(outputRate > 0 ? outputRate : 48000) {}

  /// 0 for a clip without samples.
  engine::VoiceId Play(std::shared_ptr<const engine::AudioClip> clip, const engine::VoiceSettings& settings);
  void Update(engine::VoiceId voice, const engine::VoiceSettings& settings);
  void Stop(engine::VoiceId voice);
  bool IsPlaying(engine::VoiceId voice) const;
  int voiceCount() const { return static_cast<int>(voices_.size()); }

  /// Writes `frames` stereo frames (2 x frames floats, interleaved) of the mix, advancing every voice.
  void Mix(float* stereo, int frames);

 private:
  struct Voice {
    engine::VoiceId id;
    std::shared_ptr<const engine::AudioClip> clip;
    double position;  // in clip frames
    engine::VoiceSettings settings;
  };

  /// Adds one voice into `stereo`; false once it has ended.
  bool MixVoice(Voice& voice, float* stereo, int frames) const;

  int outputRate_;
  std::vector<Voice> voices_;
  engine::VoiceId nextVoice_ = 1;
};

}  // namespace render

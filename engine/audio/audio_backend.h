// What plays sound: the audio system hands voices to a back end. The window front end brings a real one;
// headless runs and tests use SilentAudioBackend.
#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

/// Identifies one playing voice of a back end; 0 is never a voice.
using VoiceId = uint64_t;

struct VoiceSettings {
  /// [Limit: 0..1]
  float volume = 1;
  /// Playback speed factor (2 = an octave up, twice as fast). [Limit: > 0]
  float pitch = 1;
  bool loop = false;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  /// Starts the clip from its beginning. Returns 0 when it cannot play (the back end logs why).
  virtual VoiceId Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) = 0;
  /// Changes a playing voice; unknown or finished voices are ignored.
  virtual void Update(VoiceId voice, const VoiceSettings& settings) = 0;
  virtual void Stop(VoiceId voice) = 0;
  /// False once the voice has ended, was stopped, or never existed.
  virtual bool IsPlaying(VoiceId voice) const = 0;
  /// Real seconds since the last call, once per frame (back ends that keep their own time ignore it).
  virtual void Advance(double /*realSeconds*/) {}
};

}  // namespace engine

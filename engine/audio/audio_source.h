// AudioSource: a sound player on an object: a clip with volume, pitch and loop, played from its start.
//
//   auto& grab = object.AddComponent<AudioSource>(std::make_shared<AudioClip>("TentacleGrab", 0.4f));
//   grab.SetPitch(1.05f);
//   grab.Play();            // from the start; a voice already playing is cut and started again
//
// The voice plays through the world's AudioSystem back end. Deactivating the object or disabling the
// source stops it. Play without a clip, or on a disabled source or inactive object, logs a warning and
// plays nothing. Volume and pitch changes reach a playing voice at once.
#pragma once

#include <memory>
#include <utility>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
 public:
  explicit AudioSource(std::shared_ptr<const AudioClip> clip = nullptr) : clip_(std::move(clip)) {}

  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  /// Stops what is playing; the new clip plays at the next Play.
  void SetClip(std::shared_ptr<const AudioClip> clip);

  float volume() const { return volume_; }
  /// [Limit: 0..1] Clamped.
  void SetVolume(float volume);
  float pitch() const { return pitch_; }
  /// [Limit: >= kMinimumPitch] Lower values (reverse play is not supported) log and use kMinimumPitch.
  void SetPitch(float pitch);
  bool loop() const { return loop_; }
  void SetLoop(bool loop);

  void Play();
  void Stop();
  bool isPlaying() const;

  static constexpr float kMinimumPitch = 0.01f;

 protected:
  void OnDisable() override { Stop(); }

 private:
  VoiceSettings voiceSettings() const { return {volume_, pitch_, loop_}; }
  /// The back end while this source's voice belongs to it; otherwise null.
  AudioBackend* VoiceBackend() const;
  void UpdateVoice();

  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  VoiceId voice_ = 0;
  uint64_t voiceGeneration_ = 0;
};

}  // namespace engine

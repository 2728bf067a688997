// SdlAudioBackend: plays the game's sounds on the default SDL audio device. Clips with sample data play
// as they are; clips without (the game's content clips are names and lengths) play the ClipSynth sound
// their name asks for, synthesised once at start. Voices mix in VoiceMixer on SDL's audio thread.
//
//   world.System<AudioSystem>().SetBackend(SdlAudioBackend::CreateOrSilent());
//
// Without a device (CI, a virtual display) CreateOrSilent logs one line and gives the silent back end;
// the sound library's own error lines are kept off the console.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"
#include "render/clip_synth.h"
#include "render/voice_mixer.h"

namespace render {

class SdlAudioBackend final : public engine::AudioBackend {
 public:
  /// Opens the default output device; null (and the reason in `error`) when none opens.
  static std::unique_ptr<SdlAudioBackend> Open(std::string& error);
  /// The device back end, or a SilentAudioBackend after the one log line
  /// "audio: no audio device: sound off (reason)".
  static std::unique_ptr<engine::AudioBackend> CreateOrSilent();

  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  engine::VoiceId Play(std::shared_ptr<const engine::AudioClip> clip,
                       const engine::VoiceSettings& settings) override;
  void Update(engine::VoiceId voice, const engine::VoiceSettings& settings) override;
  void Stop(engine::VoiceId voice) override;
  bool IsPlaying(engine::VoiceId voice) const override;

  int sampleRate() const { return sampleRate_; }

 private:
  SdlAudioBackend();
  static void Fill(void* self, uint8_t* stream, int bytes);

  uint32_t device_ = 0;
  bool opened_ = true;
  int sampleRate_ = 48000;
  VoiceMixer mixer_{48000};
  std::array<std::shared_ptr<const engine::AudioClip>, ClipSynth::kKindCount> bank_;
};

}  // namespace render

/*
 * Plays one clip at a time through the world's audio back end, keeping only the id of the voice it
 * started. Setters store their value first and then push all settings to that voice, if it still
 * belongs to the current back end; otherwise the values wait for the next Play.
 */
#include "engine/audio/audio_source.h"

#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/math/math.h"

namespace engine {

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  volume_ = math::Clamp01(volume);
  UpdateVoice();
}

void AudioSource::SetPitch(float pitch) {
  // Written as a negated comparison so that NaN is caught as well; pitch < kMinimumPitch would let
  // it through.
  if (!(pitch >= kMinimumPitch)) {
    Log::Warning("audio: pitch " + std::to_string(pitch) + " on '" + gameObject().name() + "' is below " +
                 std::to_string(kMinimumPitch) + "; used " + std::to_string(kMinimumPitch));
    pitch = kMinimumPitch;
  }
  pitch_ = pitch;
  UpdateVoice();
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  UpdateVoice();
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::Warning("audio: cannot play on '" + gameObject().name() +
                 "': the audio source is disabled or its object inactive");
    return;
  }
  if (!clip_) {
    Log::Warning("audio: the audio source on '" + gameObject().name() + "' has no clip to play");
    return;
  }
  // Cuts the old voice while its id is still known, because the id is overwritten below.
  Stop();
  AudioSystem& audio = world().System<AudioSystem>();
  voice_ = audio.backend().Play(clip_, voiceSettings());
  voiceGeneration_ = audio.backendGeneration();
}

void AudioSource::Stop() {
  if (AudioBackend* backend = VoiceBackend()) backend->Stop(voice_);
  voice_ = 0;
}

bool AudioSource::isPlaying() const {
  AudioBackend* backend = VoiceBackend();
  return backend && backend->IsPlaying(voice_);
}

// A voice id means something only to the back end that issued it. Comparing generations keeps an
// id from before a back end change from reaching the new one, where it could name another voice.
AudioBackend* AudioSource::VoiceBackend() const {
  if (voice_ == 0) return nullptr;
  AudioSystem* audio = world().FindSystem<AudioSystem>();
  if (!audio || audio->backendGeneration() != voiceGeneration_) return nullptr;
  return &audio->backend();
}

void AudioSource::UpdateVoice() {
  if (AudioBackend* backend = VoiceBackend()) backend->Update(voice_, voiceSettings());
}

}  // namespace engine

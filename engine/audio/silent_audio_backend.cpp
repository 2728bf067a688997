#include "engine/audio/silent_audio_backend.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"

namespace engine {

namespace {

// The audio source never passes a pitch this low; the guard keeps a direct caller from dividing by zero.
double Speed(const VoiceSettings& settings) {
  return std::max(settings.pitch, 0.01f);
}

}  // namespace

VoiceId SilentAudioBackend::Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) {
  if (!clip) return 0;
  plays_.push_back({clip->name(), settings.volume, settings.pitch, settings.loop});
  double length = clip->length();
  VoiceId id = nextVoice_++;
  voices_.push_back({id, length, length / Speed(settings), settings});
  return id;
}

SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId voice) {
  auto found = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
  return found == voices_.end() ? nullptr : &*found;
}

void SilentAudioBackend::Update(VoiceId voice, const VoiceSettings& settings) {
  Voice* playing = Find(voice);
  if (!playing) return;
  // The part of the clip still to play is the same; a new pitch changes how long it takes.
  playing->remaining *= Speed(playing->settings) / Speed(settings);
  playing->settings = settings;
}

void SilentAudioBackend::Stop(VoiceId voice) {
  if (std::erase_if(voices_, [&](const Voice& v) { return v.id == voice; }) > 0) ++stopCount_;
}

bool SilentAudioBackend::IsPlaying(VoiceId voice) const {
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
}

void SilentAudioBackend::Advance(double realSeconds) {
  std::erase_if(voices_, [&](Voice& voice) {
    voice.remaining -= realSeconds;
    if (voice.remaining > 0) return false;
    if (!voice.settings.loop || voice.clipLength <= 0) return true;
    // Wrap round as many times as the step covers.
    double cycle = voice.clipLength / Speed(voice.settings);
    while (voice.remaining <= 0)
      voice.remaining += cycle;
    return false;
  });
}

}  // namespace engine

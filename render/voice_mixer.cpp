/*
 * Keeps a list of playing voices and sums them into one stereo block per Mix call. Play appends,
 * so the list is ordered by age, and hands out ids counting from 1, leaving 0 to mean nothing was
 * started. Mix clears the buffer, lets MixVoice add each voice and move its position, drops the
 * ended ones, then applies gain and clamps.
 */
#include "render/voice_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"

namespace render {
namespace {

// Leaves headroom for a few loud voices at once before the clamp.
constexpr float kMasterGain = 0.7f;

}  // namespace

engine::VoiceId VoiceMixer::Play(std::shared_ptr<const engine::AudioClip> clip,
                                 const engine::VoiceSettings& settings) {
  // Refusing clips with no channels here also protects the division in MixVoice.
  if (!clip || !clip->hasSamples() || clip->channels() < 1) return 0;
  // The front is the oldest voice; it is cut off even when looping, and its id then matches
  // nothing.
  if (voices_.size() >= kMaxVoices) voices_.erase(voices_.begin());
  voices_.push_back({nextVoice_, std::move(clip), 0.0, settings});
  return nextVoice_++;
}

void VoiceMixer::Update(engine::VoiceId voice, const engine::VoiceSettings& settings) {
  for (Voice& playing : voices_) {
    // The position is left alone, so new volume or pitch applies from the next Mix without
    // restarting the clip.
    if (playing.id == voice) playing.settings = settings;
  }
}

void VoiceMixer::Stop(engine::VoiceId voice) {
  std::erase_if(voices_, [voice](const Voice& playing) { return playing.id == voice; });
}

bool VoiceMixer::IsPlaying(engine::VoiceId voice) const {
  return std::any_of(voices_.begin(), voices_.end(),
                     [voice](const Voice& playing) { return playing.id == voice; });
}

void VoiceMixer::Mix(float* stereo, int frames) {
  std::fill(stereo, stereo + 2 * static_cast<ptrdiff_t>(std::max(frames, 0)), 0.0f);
  // The predicate does the mixing, so an ending voice still adds its last samples before it is
  // removed.
  std::erase_if(voices_, [&](Voice& voice) { return !MixVoice(voice, stereo, frames); });
  // Clamping waits for the full sum: two voices at 1.0 give 2.0, scaled to 1.4 and limited to 1.0.
  for (ptrdiff_t i = 0; i < 2 * static_cast<ptrdiff_t>(std::max(frames, 0)); ++i)
    stereo[i] = std::clamp(stereo[i] * kMasterGain, -1.0f, 1.0f);
}

bool VoiceMixer::MixVoice(Voice& voice, float* stereo, int frames) const {
  const engine::AudioClip& clip = *voice.clip;
  const std::vector<float>& samples = clip.samples();
  const auto channels = static_cast<size_t>(clip.channels());
  const size_t clipFrames = samples.size() / channels;
  if (clipFrames == 0) return false;
  // Clip frames to advance per output frame: a 22050 Hz clip at 44100 Hz output and pitch 2 steps
  // by 1.0. The pitch floor keeps the position moving forward.
  const double step =
      static_cast<double>(clip.sampleRate()) / outputRate_ * std::max(voice.settings.pitch, 0.01f);
  const float volume = std::clamp(voice.settings.volume, 0.0f, 1.0f);
  auto sampleAt = [&](size_t frame, size_t channel) {
    // Mono feeds both sides from channel 0; channels past the second are not read.
    return samples[frame * channels + std::min(channel, channels - 1)];
  };
  for (int out = 0; out < frames; ++out) {
    if (voice.position >= static_cast<double>(clipFrames)) {
      if (!voice.settings.loop) return false;
      // The remainder is kept so loops do not drift: position 100.4 in a 100-frame clip resumes at
      // 0.4.
      voice.position = std::fmod(voice.position, static_cast<double>(clipFrames));
    }
    const auto index = static_cast<size_t>(voice.position);
    // Position 2.25 reads frame 2 and moves a quarter of the way to frame 3.
    const auto blend = static_cast<float>(voice.position - static_cast<double>(index));
    // The sample after the last one is the first again when looping, silence otherwise.
    const size_t next = index + 1 < clipFrames ? index + 1 : (voice.settings.loop ? 0 : index);
    for (size_t channel = 0; channel < 2; ++channel) {
      float a = sampleAt(index, channel), b = sampleAt(next, channel);
      stereo[2 * out + static_cast<int>(channel)] += (a + (b - a) * blend) * volume;
    }
    voice.position += step;
  }
  // A voice that finishes exactly at the block's end is dropped now, not one Mix later.
  return voice.settings.loop || voice.position < static_cast<double>(clipFrames);
}

}  // namespace render

/*
 * Builds clips and settles their length, either given directly or worked out from the sample data.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>

#include "engine/log/log.h"

namespace engine {

AudioClip::AudioClip(std::string name, float lengthSeconds)
    : name_(std::move(name)), length_(std::max(lengthSeconds, 0.0f)) {}

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels)
    : name_(std::move(name)) {
  if (sampleRate <= 0 || (channels != 1 && channels != 2)) {
    Log::Error("audio: clip '" + name_ + "' has " + std::to_string(channels) + " channels at " +
               std::to_string(sampleRate) + " Hz; kept it silent");
    // Leaves samples, rate, channels and length at their empty defaults.
    return;
  }
  samples_ = std::move(samples);
  sampleRate_ = sampleRate;
  channels_ = channels;
  // One frame holds one sample per channel: 88200 stereo samples at 44100 Hz are 44100 frames, so
  // 1 second.
  size_t frames = samples_.size() / static_cast<size_t>(channels);
  length_ = static_cast<float>(static_cast<double>(frames) / sampleRate);
}

}  // namespace engine

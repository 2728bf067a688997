// A sound the game can play: a name, and either sample data (what a real audio back end plays) or just a
// length in seconds (headless content, where only the name and timing matter).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class AudioClip {
 public:
  /// A clip without sample data that lasts `lengthSeconds` ([Limit: >= 0]; negative counts as 0).
  explicit AudioClip(std::string name, float lengthSeconds = 0);
  /// A clip of interleaved float samples in [-1, 1]. [Limit: sampleRate > 0, channels 1 or 2]
  AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels);

  const std::string& name() const { return name_; }
  bool hasSamples() const { return !samples_.empty(); }
  const std::vector<float>& samples() const { return samples_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  /// Seconds at pitch 1.
  float length() const { return length_; }

 private:
  std::string name_;
  std::vector<float> samples_;
  int sampleRate_ = 0;
  int channels_ = 0;
  float length_ = 0;
};

}  // namespace engine

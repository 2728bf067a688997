/*
 * Maps a clip name to a sound kind and renders that kind into mono samples. The two steps are
 * independent: KindFor only reads the name, and Make renders whatever kind it is given. Each
 * recipe in Synthesize fills a fixed-length Writer by adding tones and noise on top of each other,
 * then moves the buffer out into the clip. The noise starts from the same seed in every Writer, so
 * a kind sounds the same each time it is made.
 */
#include "render/clip_synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace render {
namespace {

constexpr float kTwoPi = 6.28318530718f;

// `word` has to be lower case, as it is searched for in a lowered copy of the clip name.
struct Keyword {
  const char* word;
  SoundKind kind;
};

// Checked in order: the first word found in the name decides.
constexpr Keyword kKeywords[] = {
    {"victory", SoundKind::Victory}, {"win", SoundKind::Victory},  {"complete", SoundKind::Victory},
    {"lose", SoundKind::Lose},       {"lost", SoundKind::Lose},    {"fail", SoundKind::Lose},
    {"defeat", SoundKind::Lose},     {"grab", SoundKind::Grab},    {"tentacle", SoundKind::Grab},
    {"death", SoundKind::Death},     {"die", SoundKind::Death},    {"dead", SoundKind::Death},
    {"hit", SoundKind::Hit},         {"hurt", SoundKind::Hit},     {"damage", SoundKind::Hit},
    {"button", SoundKind::Button},   {"click", SoundKind::Button}, {"tap", SoundKind::Button},
};

// A mixing buffer that starts silent and has its length fixed on construction: 0.75 seconds make
// 33075 samples. Layers are summed without a limit, so the levels in a recipe decide how loud the
// mix gets.
class Writer {
 public:
  explicit Writer(float seconds) : samples_(static_cast<size_t>(seconds * ClipSynth::kSampleRate), 0.0f) {}

  size_t size() const { return samples_.size(); }
  float time(size_t i) const { return static_cast<float>(i) / ClipSynth::kSampleRate; }
  // The index is not checked; callers loop below size().
  void Add(size_t i, float value) { samples_[i] += value; }
  // Deterministic white noise in [-1, 1].
  float Noise() {
    // A linear congruential step that relies on unsigned wrap-around. The top 24 bits fit a float
    // exactly; divided by 2^23 they span 0 to just under 2, and the subtraction centres them on 0.
    seed_ = seed_ * 1664525u + 1013904223u;
    return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }
  // A tone from `start` for `length` seconds with a short attack and an exponential decay.
  void Tone(float start, float length, float hertz, float level, float decay, bool triangle = false) {
    // Walks the whole buffer and skips samples outside the tone, so a tone running past the end is
    // simply cut off.
    for (size_t i = 0; i < size(); ++i) {
      float t = time(i) - start;
      if (t < 0 || t > length) continue;
      float phase = std::fmod(t * hertz, 1.0f);
      // The triangle goes from 1 at phase 0 to -1 at 0.5 and back to 1.
      float wave = triangle ? 4 * std::abs(phase - 0.5f) - 1 : std::sin(kTwoPi * phase);
      // A 5 ms rise, the decay, and a 10 ms fade to zero at the end. The fade matters because the
      // decay alone leaves sound: at decay 4 a 0.4 second note still has about 20% of its level,
      // and stopping there would click.
      float envelope =
          std::min(t / 0.005f, 1.0f) * std::exp(-t * decay) * std::min((length - t) / 0.01f, 1.0f);
      Add(i, wave * level * envelope);
    }
  }
  // Moves the samples out, so it has to be the last call on the writer.
  std::vector<float> Take() { return std::move(samples_); }

 private:
  std::vector<float> samples_;
  uint32_t seed_ = 12345;
};

std::vector<float> Synthesize(SoundKind kind) {
  switch (kind) {
    case SoundKind::Victory: {
      Writer w(0.75f);
      const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
      // Notes start 0.11 seconds apart but last 0.13, so neighbours overlap slightly. The last
      // starts at 0.33 and ends at 0.73, inside the 0.75 second buffer.
      for (int n = 0; n < 4; ++n) {
        float start = 0.11f * static_cast<float>(n);
        w.Tone(start, n == 3 ? 0.4f : 0.13f, notes[n], 0.5f, 4);
        // The octave above, quieter and faster to fade, brightens the start of each note.
        w.Tone(start, n == 3 ? 0.4f : 0.13f, notes[n] * 2, 0.12f, 6);
      }
      return w.Take();
    }
    case SoundKind::Lose: {
      Writer w(0.8f);
      // Each note starts as the one before ends, and the longer last one finishes exactly with the
      // buffer at 0.8 seconds.
      const float notes[] = {392.0f, 329.6f, 261.6f};
      for (int n = 0; n < 3; ++n)
        w.Tone(0.2f * static_cast<float>(n), n == 2 ? 0.4f : 0.2f, notes[n], 0.5f, 3, true);
      return w.Take();
    }
    case SoundKind::Button: {
      Writer w(0.06f);
      w.Tone(0, 0.06f, 1250, 0.5f, 70);
      for (size_t i = 0; i < w.size(); ++i)
        w.Add(i, w.Noise() * 0.15f * std::exp(-w.time(i) * 200));
      return w.Take();
    }
    case SoundKind::Grab: {
      Writer w(0.28f);
      float phase = 0, smoothed = 0;
      for (size_t i = 0; i < w.size(); ++i) {
        float t = w.time(i);
        // The pitch changes from sample to sample, so phase is accumulated rather than computed as
        // time times frequency, which would bend the sweep. It falls from 320 Hz to 124 Hz at 0.28
        // seconds.
        phase += (320 - 700 * t) / ClipSynth::kSampleRate;
        smoothed += (w.Noise() - smoothed) * 0.08f;  // low-passed noise: wet, not hissy
        // Swings the loudness between 0.2 and 1, 28 times a second.
        float wobble = 0.6f + 0.4f * std::sin(kTwoPi * 28 * t);
        float envelope = std::min(t / 0.01f, 1.0f) * std::exp(-t * 9);
        w.Add(i, (std::sin(kTwoPi * phase) * 0.45f + smoothed * 1.4f) * wobble * envelope);
      }
      return w.Take();
    }
    case SoundKind::Hit: {
      Writer w(0.18f);
      w.Tone(0, 0.18f, 90, 0.7f, 22);
      for (size_t i = 0; i < w.size(); ++i)
        w.Add(i, w.Noise() * 0.45f * std::exp(-w.time(i) * 35));
      return w.Take();
    }
    case SoundKind::Death: {
      Writer w(0.6f);
      float phase = 0;
      for (size_t i = 0; i < w.size(); ++i) {
        float t = w.time(i);
        // Falls from 470 Hz towards 50 Hz, reaching about 101 Hz at the end of the clip.
        phase += (420 * std::exp(-t * 3.5f) + 50) / ClipSynth::kSampleRate;
        float saw = 2 * std::fmod(phase, 1.0f) - 1;
        float envelope = std::min(t / 0.01f, 1.0f) * std::exp(-t * 4);
        w.Add(i, (saw * 0.35f + w.Noise() * 0.12f) * envelope);
      }
      return w.Take();
    }
    case SoundKind::Beep: {
      Writer w(0.12f);
      w.Tone(0, 0.12f, 880, 0.45f, 8);
      return w.Take();
    }
  }
  // Reached only by a value outside the enumerators, which yields no samples.
  return {};
}

const char* KindName(SoundKind kind) {
  switch (kind) {
    case SoundKind::Victory:
      return "synth-victory";
    case SoundKind::Lose:
      return "synth-lose";
    case SoundKind::Button:
      return "synth-button";
    case SoundKind::Grab:
      return "synth-grab";
    case SoundKind::Hit:
      return "synth-hit";
    case SoundKind::Death:
      return "synth-death";
    case SoundKind::Beep:
      return "synth-beep";
  }
  return "synth";
}

}  // namespace

SoundKind ClipSynth::KindFor(std::string_view clipName) {
  std::string lower(clipName);
  // The unsigned char parameter is needed because std::tolower is undefined for negative values,
  // which a plain char can hold.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Table order settles names with several words: "tentacle_hit" is a Grab, because "tentacle"
  // comes before "hit".
  for (const Keyword& keyword : kKeywords) {
    if (lower.find(keyword.word) != std::string::npos) return keyword.kind;
  }
  return SoundKind::Beep;
}

// Renders anew on every call and caches nothing, so a caller that plays a kind often should keep
// the clip.
std::shared_ptr<const engine::AudioClip> ClipSynth::Make(SoundKind kind) {
  return std::make_shared<const engine::AudioClip>(KindName(kind), Synthesize(kind), kSampleRate, 1);
}

}  // namespace render

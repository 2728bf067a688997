// The window's sound: the mixer's voices (volume, pitch, loop, stop, voice limit) and the synthesised
// sound bank the game's clip names map to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "render/clip_synth.h"
#include "render/voice_mixer.h"

namespace render {
namespace {

using engine::AudioClip;
using engine::VoiceSettings;

// Mixer and clips share this rate, so at pitch 1 each mixed frame uses up one clip frame and
// lengths can be counted exactly.
constexpr int kRate = 1000;

// A flat, non-zero level makes gaps show up as zeros and lets levels be compared on any frame.
std::shared_ptr<const AudioClip> Constant(float value, int frames, int channels = 1) {
  return std::make_shared<const AudioClip>(
      "constant", std::vector<float>(static_cast<size_t>(frames * channels), value), kRate, channels);
}

// Frames mixed until the voice ends (the mixer's gain applies to the level).
int FramesUntilEnd(VoiceMixer& mixer, engine::VoiceId voice) {
  // One stereo frame is two floats, left and right. Mixing one frame at a time gives the exact
  // count.
  std::vector<float> out(2);
  int frames = 0;
  // The cap ends the loop for a voice that does not finish, such as a looping one, so the test
  // fails on the count and does not hang.
  while (mixer.IsPlaying(voice) && frames < 10000) {
    mixer.Mix(out.data(), 1);
    ++frames;
  }
  return frames;
}

TEST(VoiceMixer, PitchSetsTheSpeedAndVolumeAndVoicesAdd) {
  VoiceMixer mixer(kRate);
  EXPECT_EQ(FramesUntilEnd(mixer, mixer.Play(Constant(0.5f, 100), {})), 100);
  // The settings are volume, pitch and loop. At pitch 2 a clip of 100 frames is read two at a time
  // and lasts 50; at 0.5 it lasts 200.
  EXPECT_EQ(FramesUntilEnd(mixer, mixer.Play(Constant(0.5f, 100), {1, 2, false})), 50);
  EXPECT_EQ(FramesUntilEnd(mixer, mixer.Play(Constant(0.5f, 100), {1, 0.5f, false})), 200);

  std::vector<float> one(2), two(2);
  mixer.Play(Constant(0.4f, 100), {0.5f, 1, false});
  mixer.Mix(one.data(), 1);
  mixer.Stop(1000);  // an unknown voice changes nothing
  // A second mixer lets both measurements start on their first frame. Only the ratio is checked,
  // since the mixer's own gain scales the absolute level.
  VoiceMixer pair(kRate);
  pair.Play(Constant(0.4f, 100), {0.5f, 1, false});
  pair.Play(Constant(0.4f, 100), {0.5f, 1, false});
  pair.Mix(two.data(), 1);
  EXPECT_GT(one[0], 0);
  EXPECT_FLOAT_EQ(one[0], one[1]);  // mono plays on both sides
  EXPECT_NEAR(two[0], 2 * one[0], 1e-6f);
}

TEST(VoiceMixer, LoopsUntilStoppedAndDropsTheOldestVoiceWhenFull) {
  VoiceMixer mixer(kRate);
  engine::VoiceId looping = mixer.Play(Constant(0.5f, 10), {1, 1, true});
  // A hundred frames of a ten-frame clip pass nine seams, and a single silent sample at one of
  // them would bring the minimum down to zero.
  std::vector<float> out(2 * 100);
  mixer.Mix(out.data(), 100);
  EXPECT_TRUE(mixer.IsPlaying(looping));
  EXPECT_GT(*std::min_element(out.begin(), out.end()), 0);  // no gap at the seams
  mixer.Stop(looping);
  EXPECT_FALSE(mixer.IsPlaying(looping));

  // A clip with a length but no samples gets no voice, which Play reports as id 0.
  EXPECT_EQ(mixer.Play(std::make_shared<const AudioClip>("silent", 1.0f), {}), 0u);
  engine::VoiceId first = mixer.Play(Constant(0.1f, 1000), {});
  // Starting at 1 counts the first voice in, so the mixer is exactly full afterwards. Nothing is
  // mixed in between, so no voice ends by itself and the next Play has to drop one.
  for (size_t i = 1; i < VoiceMixer::kMaxVoices; ++i)
    mixer.Play(Constant(0.1f, 1000), {});
  EXPECT_TRUE(mixer.IsPlaying(first));
  engine::VoiceId extra = mixer.Play(Constant(0.1f, 1000), {});
  EXPECT_FALSE(mixer.IsPlaying(first));
  EXPECT_TRUE(mixer.IsPlaying(extra));
  EXPECT_EQ(mixer.voiceCount(), static_cast<int>(VoiceMixer::kMaxVoices));
}

TEST(ClipSynth, EveryGameSoundHasItsOwnAudibleClip) {
  struct Case {
    const char* name;
    SoundKind kind;
  };
  // A name that matches no known sound, such as "whatever", falls back to Beep.
  const Case cases[] = {{"Victory", SoundKind::Victory},     {"LevelLose", SoundKind::Lose},
                        {"button_click", SoundKind::Button}, {"TentacleGrab", SoundKind::Grab},
                        {"EnemyHit", SoundKind::Hit},        {"death", SoundKind::Death},
                        {"whatever", SoundKind::Beep},       {"", SoundKind::Beep}};
  for (const Case& c : cases)
    EXPECT_EQ(ClipSynth::KindFor(c.name), c.kind) << c.name;

  std::vector<std::vector<float>> seen;
  // Kinds are made from plain integers, so the enum has to run without holes from 0 to kKindCount
  // - 1.
  for (int kind = 0; kind < ClipSynth::kKindCount; ++kind) {
    auto clip = ClipSynth::Make(static_cast<SoundKind>(kind));
    ASSERT_TRUE(clip->hasSamples());
    EXPECT_GT(clip->length(), 0.03f);
    EXPECT_LT(clip->length(), 1.0f);
    float peak = 0;
    for (float s : clip->samples())
      peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.1f) << kind;
    EXPECT_LE(peak, 1.0f) << kind;
    // Each clip is compared sample for sample with the earlier ones and joins the list only
    // afterwards, or it would match itself.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), clip->samples()), 0) << kind;
    seen.push_back(clip->samples());
  }
}

}  // namespace
}  // namespace render

/*
 * Plays clips through an AudioSource and reads what reached the silent back end, which records
 * plays and stops so that they can be counted. Play hands over the source's clip, volume, pitch
 * and loop flag, and the voice then runs down in real time as the world is stepped, at a rate set
 * by its pitch. Deactivating the object ends the voice, and replacing the back end makes voices of
 * the old one read as ended.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/testing/test_world.h"

namespace engine::testing {
namespace {

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest()
      : grab(test.world().CreateObject("Grab").AddComponent<AudioSource>(
            std::make_shared<AudioClip>("TentacleGrab", 0.5f))),
        backend(*test.world().System<AudioSystem>().backendAs<SilentAudioBackend>()) {}

  TestWorld test;  // 60 frames per second
  AudioSource& grab;
  SilentAudioBackend& backend;
};

TEST_F(AudioSourceTest, PlaysAreRecordedWithClipVolumePitchAndLoop) {
  grab.SetVolume(0.8f);
  grab.SetPitch(1.05f);
  grab.Play();
  grab.SetPitch(0.93f);
  grab.Play();
  ASSERT_EQ(backend.plays().size(), 2u);
  EXPECT_EQ(backend.plays()[0].clip, "TentacleGrab");
  EXPECT_FLOAT_EQ(backend.plays()[0].volume, 0.8f);
  EXPECT_FLOAT_EQ(backend.plays()[0].pitch, 1.05f);
  EXPECT_FLOAT_EQ(backend.plays()[1].pitch, 0.93f);
  EXPECT_FALSE(backend.plays()[1].loop);
  // Two plays are recorded, but the second one first stops the voice of the first, which explains
  // the single stop below.
  EXPECT_EQ(backend.playingCount(), 1) << "playing again restarts the one voice from its start";
  EXPECT_EQ(backend.stopCount(), 1);
}

TEST_F(AudioSourceTest, AVoiceLastsItsLengthOverPitchInRealTimeEvenAtTimeScaleZero) {
  test.world().time().SetTimeScale(0);
  grab.SetPitch(2);
  grab.Play();
  EXPECT_TRUE(grab.isPlaying());
  // 14 frames are about 0.233 s and 16 are about 0.267 s, so the checks sit on either side of 0.25
  // s and do not hang on rounding at frame 15.
  test.Step(14);
  EXPECT_TRUE(grab.isPlaying());
  test.Step(2);  // 0.25 s of real time: 0.5 s at double speed
  EXPECT_FALSE(grab.isPlaying());

  grab.SetLoop(true);
  grab.Play();
  // The pitch is still 2, so two seconds cover eight lengths of the clip.
  test.StepSeconds(2);
  EXPECT_TRUE(grab.isPlaying()) << "a loop plays on until stopped";
  grab.Stop();
  EXPECT_FALSE(grab.isPlaying());
}

TEST_F(AudioSourceTest, PitchChangedWhilePlayingStretchesWhatIsLeft) {
  grab.Play();
  test.Step(15);  // 0.25 s played, 0.25 s left at pitch 1
  grab.SetPitch(0.5f);
  // At half pitch the remaining 0.25 s of clip takes 30 frames: 29 are too few, and 31 are enough.
  test.Step(29);
  EXPECT_TRUE(grab.isPlaying()) << "the rest now takes 0.5 s";
  test.Step(2);
  EXPECT_FALSE(grab.isPlaying());
}

TEST_F(AudioSourceTest, DeactivationStopsTheVoiceAndPlayingWhenInactiveOrWithoutClipWarns) {
  grab.Play();
  grab.gameObject().SetActive(false);
  // No step is needed: the voice stops within SetActive itself.
  EXPECT_FALSE(grab.isPlaying());
  EXPECT_EQ(backend.playingCount(), 0);

  grab.Play();
  EXPECT_EQ(test.log().CountContaining(LogLevel::Warning, "cannot play on 'Grab'"), 1);
  auto& silent = test.world().CreateObject("Silent").AddComponent<AudioSource>();
  silent.Play();
  EXPECT_EQ(test.log().CountContaining(LogLevel::Warning, "on 'Silent' has no clip"), 1);
  // The first Play is the only one recorded; the two refused ones did not reach the back end.
  EXPECT_EQ(backend.plays().size(), 1u);
}

TEST_F(AudioSourceTest, BadValuesAreKeptInRange) {
  grab.SetVolume(3);
  EXPECT_EQ(grab.volume(), 1.0f);
  // A voice lasts its length over its pitch, so 0 would leave no finite duration; the pitch is
  // raised to the minimum and a warning is logged.
  grab.SetPitch(0);
  EXPECT_EQ(grab.pitch(), AudioSource::kMinimumPitch);
  EXPECT_EQ(test.log().CountContaining(LogLevel::Warning, "audio: pitch 0"), 1);
  grab.Play();
  test.Step();
  EXPECT_TRUE(grab.isPlaying());
}

TEST_F(AudioSourceTest, ANewBackendTakesOverAndOldVoicesReadAsEnded) {
  grab.Play();
  auto& audio = test.world().System<AudioSystem>();
  audio.SetBackend(std::make_unique<SilentAudioBackend>());
  EXPECT_FALSE(grab.isPlaying());
  grab.Stop();  // must not reach the new back end with an old voice
  // The fixture's reference was bound to the earlier back end, so the new one is fetched from the
  // system.
  auto* fresh = audio.backendAs<SilentAudioBackend>();
  EXPECT_EQ(fresh->stopCount(), 0);
  grab.Play();
  EXPECT_EQ(fresh->plays().size(), 1u);
  EXPECT_TRUE(grab.isPlaying());
}

TEST(AudioClip, LengthComesFromSamplesAndBadFormatsStaySilent) {
  LogCapture log;
  // 44100 samples over 2 channels are 22050 per channel, which at 22050 per second last 1 s.
  AudioClip stereo("Hit", std::vector<float>(44100, 0.0f), 22050, 2);
  EXPECT_FLOAT_EQ(stereo.length(), 1.0f);
  EXPECT_TRUE(stereo.hasSamples());
  // The rate is 0, and 100 samples do not divide evenly over 3 channels; the clip keeps no
  // samples, its length reads 0 and one error is logged.
  AudioClip broken("Broken", std::vector<float>(100, 0.0f), 0, 3);
  EXPECT_FALSE(broken.hasSamples());
  EXPECT_EQ(broken.length(), 0.0f);
  EXPECT_EQ(log.CountContaining(LogLevel::Error, "clip 'Broken'"), 1);
}

}  // namespace
}  // namespace engine::testing

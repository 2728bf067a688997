// The sound and haptics switches and the services that obey them, over the real rig.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "creature_scene.h"
#include "engine/audio/audio_source.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/creature/audio_manager.h"
#include "game/creature/settings.h"
#include "game/creature/vibration_manager.h"

namespace game {
namespace {

using engine::Color;
using engine::HapticCall;
using testing::CreatureScene;

constexpr Color kOn{0, 1, 0, 1};
constexpr Color kOff{1, 0, 0, 1};

// Each test gets a real creature rig plus a settings panel with live buttons. Checks read the
// recorded haptic calls and audio plays, so a switch is judged by what reaches the services and
// not only by its stored value.
class SoundAndHapticsTest : public ::testing::Test {
 protected:
  // These pointers must stay declared before scene. The setup function passed to the scene fills
  // them, and members are initialized in declaration order, so placing them later would reset them
  // to null afterwards.
  Settings* settings = nullptr;
  engine::Image* soundImage = nullptr;
  engine::Image* hapticImage = nullptr;
  CreatureScene scene{GrabPitch(), [this](engine::World& world) {
                        engine::GameObject& panel = world.CreateObject("SettingsPanel");
                        // Stores the new Image through the reference parameter and returns the
                        // Button, so one call supplies both the panel's wiring and the pointer the
                        // tests read colours from.
                        auto button = [&](const char* name, engine::Image*& image) {
                          engine::GameObject& object = world.CreateObject(name, &panel.transform());
                          image = &object.AddComponent<engine::Image>();
                          return &object.AddComponent<engine::Button>();
                        };
                        settings = &panel.AddComponent<Settings>();
                        settings->soundButton = button("Sound", soundImage);
                        settings->hapticButton = button("Haptic", hapticImage);
                        settings->onColor = kOn;
                        settings->offColor = kOff;
                      }};

  // Static because it runs while the fixture's members are still being initialized.
  static CreatureSettings GrabPitch() {
    CreatureSettings creature;
    creature.grabPitch = 1.2f;
    return creature;
  }
  int Pops() { return scene.haptics().Count(HapticCall::Kind::Pop); }
};

TEST(SettingsSwitchTest, ASwitchIsOnExactlyWhenItsStoredValueIsOne) {
  struct Case {
    std::optional<int> stored;
    bool on;
  };
  // Only the exact value 1 or a missing key means on. The cases 2 and -1 rule out a plain nonzero
  // test.
  const Case cases[] = {{std::nullopt, true}, {1, true}, {0, false}, {2, false}, {-1, false}};
  engine::testing::TestWorld test;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
    for (const char* key : {"PrefsSoundEnabled", "PrefsHapticEnabled"}) {
      // Deleting first makes the absent case truly absent, because the previous pass of the loop
      // left a value under the same key.
      engine::PlayerPrefs::DeleteKey(key);
      if (c.stored) engine::PlayerPrefs::SetInt(key, *c.stored);
    }
    EXPECT_EQ(Settings::IsSoundsEnabled(), c.on);
    EXPECT_EQ(Settings::IsHapticEnabled(), c.on);
  }
}

TEST_F(SoundAndHapticsTest, TheButtonsFlipTheSwitchesShowThemInColourAndPopOnlyWhenHapticsAreOn) {
  EXPECT_EQ(soundImage->color(), kOn);
  EXPECT_EQ(hapticImage->color(), kOn);

  settings->hapticButton->Click();
  // The fallback -1 tells a stored 0 apart from a key that was never written.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("PrefsHapticEnabled", -1), 0);
  EXPECT_EQ(hapticImage->color(), kOff);
  EXPECT_EQ(Pops(), 0) << "turning haptics off gives no confirming tap";

  settings->soundButton->Click();
  EXPECT_EQ(engine::PlayerPrefs::GetInt("PrefsSoundEnabled", -1), 0);
  EXPECT_EQ(soundImage->color(), kOff);
  EXPECT_EQ(Pops(), 0);

  // The tap obeys the new value: turning haptics on already pops, just as turning them off did
  // not.
  settings->hapticButton->Click();
  EXPECT_EQ(hapticImage->color(), kOn);
  EXPECT_EQ(Pops(), 1);
  // Sound is off here, so the direct call turns it on, and with haptics on again it adds the
  // second pop.
  settings->SwitchSound(true);
  EXPECT_EQ(soundImage->color(), kOn);
  EXPECT_EQ(Pops(), 2);
}

TEST_F(SoundAndHapticsTest, HapticPatternsFollowTheHapticsSwitch) {
  struct Case {
    void (VibrationManager::*pattern)();
    HapticCall call;
  };
  const Case cases[] = {{&VibrationManager::Micro, {HapticCall::Kind::Vibrate, 10}},
                        {&VibrationManager::Pop, {HapticCall::Kind::Pop, 0}},
                        {&VibrationManager::Peek, {HapticCall::Kind::Peek, 0}}};
  VibrationManager& vibration = VibrationManager::Instance();
  EXPECT_TRUE(scene.world().System<engine::Haptics>().initialized());
  for (const Case& c : cases) {
    settings->SwitchHaptic(true);
    // Switching haptics on pops by itself. Clearing after the switch leaves only the pattern's own
    // call to be counted.
    scene.haptics().ClearCalls();
    (vibration.*c.pattern)();
    ASSERT_EQ(scene.haptics().calls().size(), 1u);
    EXPECT_EQ(scene.haptics().calls()[0], c.call);
    settings->SwitchHaptic(false);
    (vibration.*c.pattern)();
    // Still one call: neither the switch to off nor the pattern after it recorded anything.
    EXPECT_EQ(scene.haptics().calls().size(), 1u);
  }
}

TEST_F(SoundAndHapticsTest, WithSoundOffNothingNewPlaysButTheGrabPitchStillVaries) {
  AudioManager& audio = AudioManager::Instance();
  EXPECT_FLOAT_EQ(audio.OriginalGrabPitch(), 1.2f);
  scene.StartGame();
  // Played before the switch goes off, so it is the single entry expected in the play log at the
  // end.
  audio.PlayDeathSound();
  settings->SwitchSound(false);
  scene.test.Step();
  EXPECT_TRUE(audio.deathSound->isPlaying()) << "a sound already playing goes on";

  // A set drops duplicates, so five entries after five grabs prove that no pitch repeated.
  std::set<float> pitches;
  for (int i = 0; i < 5; ++i) {
    audio.PlayGrabSound();
    pitches.insert(audio.tentacleGrabSound->pitch());
  }
  audio.PlayHitSound();
  audio.PlayButtonSound();
  scene.hub().CallOnWinLevel();
  EXPECT_EQ(scene.audio().plays().size(), 1u) << "only the death sound from before";
  EXPECT_EQ(pitches.size(), 5u);
  for (float pitch : pitches)
    EXPECT_NEAR(pitch, 1.2f, 0.1f + 1e-6f);
}

TEST_F(SoundAndHapticsTest, GrabSoundsRestartTheSameSourceWithFreshPitchesAndWinAndLoseHaveTheirs) {
  AudioManager& audio = AudioManager::Instance();
  audio.PlayGrabSound();
  audio.PlayGrabSound();
  const auto& plays = scene.audio().plays();
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0].clip, "TentacleGrabSound");
  EXPECT_EQ(plays[1].clip, "TentacleGrabSound");
  EXPECT_NE(plays[0].pitch, plays[1].pitch);
  EXPECT_NEAR(plays[0].pitch, 1.2f, 0.1f + 1e-6f);
  EXPECT_NEAR(plays[1].pitch, 1.2f, 0.1f + 1e-6f);
  // Two plays are logged but one is audible, which shows that both went through one source.
  EXPECT_EQ(scene.audio().playingCount(), 1) << "the second play cut the first";

  scene.StartGame();
  scene.hub().CallOnWinLevel();
  EXPECT_EQ(scene.Plays("VictorySound"), 1);
  EXPECT_EQ(scene.Plays("LoseSound"), 0);
}

}  // namespace
}  // namespace game

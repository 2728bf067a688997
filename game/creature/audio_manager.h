// AudioManager: plays the game's six sounds through their audio sources, honouring the sound switch
// (turning it off blocks later sounds only). One per level scene, reached with AudioManager::Instance().
//
//   AudioManager::Instance().PlayHitSound();
//   AudioManager::Instance().PlayGrabSound();   // pitch varied by up to 0.1 either way, even when muted
#pragma once

#include "engine/core/ref.h"
#include "game/framework/singleton.h"

namespace engine {
class AudioSource;
}

namespace game {

class AudioManager : public Singleton<AudioManager> {
 public:
  static constexpr float kGrabPitchSpread = 0.1f;

  engine::Ref<engine::AudioSource> victorySound;
  engine::Ref<engine::AudioSource> loseSound;
  engine::Ref<engine::AudioSource> buttonSound;
  engine::Ref<engine::AudioSource> tentacleGrabSound;
  engine::Ref<engine::AudioSource> hitSound;
  engine::Ref<engine::AudioSource> deathSound;

  /// Plays `source` from its start when sounds are on; a missing source is logged.
  void Play(const engine::Ref<engine::AudioSource>& source);
  void PlayButtonSound() { Play(buttonSound); }
  void PlayHitSound() { Play(hitSound); }
  void PlayDeathSound() { Play(deathSound); }
  /// Pitch := the grab pitch captured at start-up + a uniform draw in [-0.1, 0.1], then Play.
  void PlayGrabSound();

  float OriginalGrabPitch() const { return originalGrabPitch; }

 protected:
  void Start() override;

 private:
  float originalGrabPitch = 1;
};

}  // namespace game

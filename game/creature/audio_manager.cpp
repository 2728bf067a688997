/*
 * Sends every sound through Play, which looks for a missing source first and the sound setting
 * second, so a missing sound is logged even when sounds are off. Start hooks the victory and lose
 * sounds to the hub's events.
 */
#include "game/creature/audio_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/creature/settings.h"
#include "game/framework/observer.h"

namespace game {

void AudioManager::Start() {
  if (tentacleGrabSound) originalGrabPitch = tentacleGrabSound->pitch();
  auto& hub = Observer::Instance();
  hub.OnWinLevel.Add(*this, [this] { Play(victorySound); });
  hub.OnLoseLevel.Add(*this, [this] { Play(loseSound); });
}

void AudioManager::Play(const engine::Ref<engine::AudioSource>& source) {
  if (!source) {
    engine::Log::Warning("audio: AudioManager on '" + name() + "' is missing a sound");
    return;
  }
  if (Settings::IsSoundsEnabled()) source->Play();
}

void AudioManager::PlayGrabSound() {
  if (tentacleGrabSound) {
    float spread = world().random().Range(-kGrabPitchSpread, kGrabPitchSpread);
    // Offsets the pitch saved by Start, not the current one, so variations never add up: from 1.0
    // each grab lands between 0.9 and 1.1.
    tentacleGrabSound->SetPitch(originalGrabPitch + spread);
  }
  Play(tentacleGrabSound);
}

}  // namespace game

/*
 * Looks up the haptics setting on each call, so a changed switch counts from the next pattern on;
 * the haptics system is initialized at start whatever the setting.
 */
#include "game/creature/vibration_manager.h"

#include "engine/core/world.h"
#include "engine/haptics/haptics.h"
#include "game/creature/settings.h"

namespace game {

void VibrationManager::Start() {
  world().System<engine::Haptics>().Initialize();
}

void VibrationManager::Micro() {
  if (Settings::IsHapticEnabled()) world().System<engine::Haptics>().Vibrate(kMicroMilliseconds);
}

void VibrationManager::Pop() {
  if (Settings::IsHapticEnabled()) world().System<engine::Haptics>().Pop();
}

void VibrationManager::Peek() {
  if (Settings::IsHapticEnabled()) world().System<engine::Haptics>().Peek();
}

}  // namespace game

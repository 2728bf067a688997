#include "game/publisher_sdk/setting_manager.h"

#include "game/publisher_sdk/qv_manager.h"

namespace game::Quorvel::Tessel {

void SettingManager::Awake() {
  QVManager::Instance().settingManager = this;
}

}  // namespace game::Quorvel::Tessel

/*
 * Passes the SDK's attribution calls on to the world's engine::Attribution service, and registers
 * the component on the root, where QVDataManager finds it to send milestones.
 */
#include "game/publisher_sdk/mmp_manager.h"

#include "engine/core/world.h"
#include "engine/services/attribution.h"
#include "game/publisher_sdk/qv_manager.h"

namespace game::Quorvel::Tessel {

void MmpManager::Awake() {
  QVManager::Instance().mmpManager = this;
}

void MmpManager::Init() {
  world().System<engine::Attribution>().Init(QVManager::Instance().Config().mmpAppToken);
}

void MmpManager::SendEvent(std::string_view name) {
  world().System<engine::Attribution>().SendEvent(name);
}

}  // namespace game::Quorvel::Tessel

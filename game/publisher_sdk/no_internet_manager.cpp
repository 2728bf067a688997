/*
 * Registers the component on the SDK root when it wakes, and does nothing more.
 */
#include "game/publisher_sdk/no_internet_manager.h"

#include "game/publisher_sdk/qv_manager.h"

namespace game::Quorvel::Tessel {

void NoInternetManager::Awake() {
  QVManager::Instance().noInternetManager = this;
}

}  // namespace game::Quorvel::Tessel

/*
 * Start only subscribes; the object stays as it is until the hub raises OnStartGame.
 */
#include "game/enemies/deactivate_on_start.h"

#include "engine/core/game_object.h"
#include "game/framework/observer.h"

namespace game {

void DeactivateOnStart::Start() {
  Observer::Instance().OnStartGame.Add(*this, [this] { gameObject().SetActive(false); });
}

}  // namespace game

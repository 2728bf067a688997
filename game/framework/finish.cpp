#include "game/framework/finish.h"

#include "engine/physics/collider.h"
#include "game/framework/delay_handler.h"
#include "game/framework/observer.h"
#include "game/framework/tags.h"

namespace game {

void Finish::OnTriggerEnter(engine::Collider& other) {
  if (!callWin || !other.CompareTag(Tags::Player)) return;
  // The win belongs to this scene's hub: if the scene is gone by the time the delay is over, nothing wins.
  Observer& hub = Observer::Instance();
  DelayHandler::Instance().DelayedCallAsync(
      delay, [&hub] { hub.CallOnWinLevel(); }, hub);
}

}  // namespace game

/*
 * Looks the counter up afresh on each update, then passes it this part's priority to log.
 */
#include "game/framework/log_call.h"

#include "game/framework/entity.h"

namespace game {

void LogCall::OnEntityUpdate() {
  Entity* entity = GetEntity();
  _updateCounter = entity ? entity->GetComponent<UpdateCounter>() : nullptr;
  if (UpdateCounter* counter = _updateCounter.get()) counter->SetLog(Priority());
}

}  // namespace game

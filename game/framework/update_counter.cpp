/*
 * Joins both priorities and the running count into one warning line, leaving the count unchanged.
 */
#include "game/framework/update_counter.h"

#include <string>

#include "engine/log/log.h"

namespace game {

void UpdateCounter::SetLog(int priority) const {
  engine::Log::Warning("Priority UpdateCounter = " + std::to_string(Priority()) + ", Priority LogCall = " +
                       std::to_string(priority) + ", Count updates = " + std::to_string(_countUpdates));
}

}  // namespace game

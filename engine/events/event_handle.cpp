/*
 * Hands out increasing subscription ids from 1; 0 marks an invalid handle.
 */
#include "engine/events/event_handle.h"

namespace engine::detail {

uint64_t NextEventHandleId() {
  static uint64_t next = 0;
  return ++next;
}

}  // namespace engine::detail

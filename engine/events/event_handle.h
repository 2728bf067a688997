// Identifies one subscription to an Event; pass it back to Remove.
#pragma once

#include <cstdint>

namespace engine {

struct EventHandle {
  uint64_t id = 0;
  bool valid() const { return id != 0; }
  friend bool operator==(EventHandle, EventHandle) = default;
};

namespace detail {
/// A process-wide unique, non-zero subscription id.
uint64_t NextEventHandleId();
}  // namespace detail

}  // namespace engine

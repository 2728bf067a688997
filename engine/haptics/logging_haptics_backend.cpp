/*
 * Stands in for a motor by appending a record to calls_ and then writing an info line. Records
 * keep call order and pile up until ClearCalls.
 */
#include "engine/haptics/logging_haptics_backend.h"

#include <algorithm>
#include <string>

#include "engine/log/log.h"

namespace engine {

void LoggingHapticsBackend::Initialize() {
  calls_.push_back({HapticCall::Kind::Initialize});
  Log::Info("haptics: initialised");
}

void LoggingHapticsBackend::Vibrate(int milliseconds) {
  // The duration is stored as given; the other kinds leave it at 0.
  calls_.push_back({HapticCall::Kind::Vibrate, milliseconds});
  Log::Info("haptics: vibrate " + std::to_string(milliseconds) + " ms");
}

void LoggingHapticsBackend::Pop() {
  calls_.push_back({HapticCall::Kind::Pop});
  Log::Info("haptics: pop");
}

void LoggingHapticsBackend::Peek() {
  calls_.push_back({HapticCall::Kind::Peek});
  Log::Info("haptics: peek");
}

int LoggingHapticsBackend::Count(HapticCall::Kind kind) const {
  return static_cast<int>(
      std::count_if(calls_.begin(), calls_.end(), [&](const HapticCall& call) { return call.kind == kind; }));
}

}  // namespace engine

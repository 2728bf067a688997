/*
 * Forwards each vibration request to the one back end it owns, which is never null. A missing
 * Initialize does not block a call; it only decides whether a warning is logged first. Both flags
 * describe the back end in place, so they start over when it is swapped.
 */
#include "engine/haptics/haptics.h"

#include <string>

#include "engine/haptics/logging_haptics_backend.h"
#include "engine/log/log.h"

namespace engine {

Haptics::Haptics(World& /*world*/) : backend_(std::make_unique<LoggingHapticsBackend>()) {}

Haptics::~Haptics() = default;

void Haptics::Initialize() {
  if (initialized_) return;
  initialized_ = true;
  backend_->Initialize();
}

void Haptics::Vibrate(int milliseconds) {
  if (milliseconds <= 0) {
    Log::Warning("haptics: cannot vibrate for " + std::to_string(milliseconds) + " ms; ignored");
    return;
  }
  WarnIfUninitialized();
  backend_->Vibrate(milliseconds);
}

void Haptics::Pop() {
  WarnIfUninitialized();
  backend_->Pop();
}

void Haptics::Peek() {
  WarnIfUninitialized();
  backend_->Peek();
}

void Haptics::SetBackend(std::unique_ptr<HapticsBackend> backend) {
  backend_ = backend ? std::move(backend) : std::make_unique<LoggingHapticsBackend>();
  initialized_ = false;
  // Cleared as well, so a new back end used before Initialize gets a warning of its own.
  warnedUninitialized_ = false;
}

void Haptics::WarnIfUninitialized() {
  if (initialized_ || warnedUninitialized_) return;
  warnedUninitialized_ = true;
  Log::Warning("haptics: used before Initialize");
}

}  // namespace engine

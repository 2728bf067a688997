// Base of everything that lives in a world and can be destroyed: game objects and components.
// Holds the liveness token that Ref<T>, guarded events and guarded timers watch.
#pragma once

#include <cstdint>

#include "engine/core/life_token.h"

namespace engine {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// Unique within the process, never reused.
  uint64_t instanceId() const { return instanceId_; }
  LifeToken* lifeToken() const { return token_; }
  /// False once the object has been destroyed (its references read as missing).
  bool alive() const { return token_->alive(); }

 protected:
  /// Marks the object destroyed for every weak reference. Called by the world just before freeing it.
  void KillToken() { token_->Kill(); }

 private:
  friend class World;

  LifeToken* token_;
  uint64_t instanceId_;
};

}  // namespace engine

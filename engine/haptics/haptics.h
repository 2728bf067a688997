// Haptics: the world's vibration service, in front of a HapticsBackend.
//
//   Haptics& haptics = world.System<Haptics>();
//   haptics.Initialize();        // once, before the first vibration (a second call does nothing)
//   haptics.Vibrate(10);         // or Pop(), Peek()
//   haptics.SetBackend(std::make_unique<DeviceHaptics>());   // a platform build does this at start-up
//
// A LoggingHapticsBackend is in place until another is set. Calls before Initialize still reach the back
// end, after one warning. A duration of 0 ms or less logs a warning and vibrates nothing. Whether the
// player wants vibrations is the game's switch, not the service's.
#pragma once

#include <memory>

#include "engine/core/world_system.h"
#include "engine/haptics/haptics_backend.h"

namespace engine {

class World;

class Haptics final : public WorldSystem {
 public:
  explicit Haptics(World& world);
  ~Haptics() override;

  void Initialize();
  bool initialized() const { return initialized_; }

  void Vibrate(int milliseconds);
  void Pop();
  void Peek();

  HapticsBackend& backend() { return *backend_; }
  /// Null restores a LoggingHapticsBackend. The new back end counts as not initialised.
  void SetBackend(std::unique_ptr<HapticsBackend> backend);
  template <class B>
  B* backendAs() {
    return dynamic_cast<B*>(backend_.get());
  }

 private:
  void WarnIfUninitialized();

  std::unique_ptr<HapticsBackend> backend_;
  bool initialized_ = false;
  bool warnedUninitialized_ = false;
};

}  // namespace engine

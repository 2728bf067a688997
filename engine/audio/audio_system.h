// The audio system of a world: holds the back end that plays the audio sources' voices and advances it
// once per frame in real time (sound runs on while the game is paused by the time scale).
//
//   world.System<AudioSystem>().SetBackend(std::make_unique<MyDeviceBackend>());  // the window does this
//   auto& backend = world.System<AudioSystem>().backendAs<SilentAudioBackend>();  // tests read the plays
//
// A SilentAudioBackend is in place until another is set. Setting a back end stops every voice of the old
// one: sources then read as not playing until they are played again.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/core/world_system.h"

namespace engine {

class World;

class AudioSystem final : public WorldSystem {
 public:
  explicit AudioSystem(World& world);
  ~AudioSystem() override;

  void AfterUpdate() override;

  AudioBackend& backend() { return *backend_; }
  /// Null restores a SilentAudioBackend.
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  /// The back end as its concrete type, or null when it is another kind.
  template <class B>
  B* backendAs() {
    return dynamic_cast<B*>(backend_.get());
  }
  /// Changes whenever the back end is replaced; sources compare it to know their voice is gone.
  uint64_t backendGeneration() const { return generation_; }

 private:
  World& world_;
  std::unique_ptr<AudioBackend> backend_;
  uint64_t generation_ = 1;
};

}  // namespace engine

/*
 * Keeps a back end installed from construction on, putting a silent one in place of null, so the
 * frame step can dereference it unchecked.
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/silent_audio_backend.h"
#include "engine/core/world.h"

namespace engine {

AudioSystem::AudioSystem(World& world) : world_(world), backend_(std::make_unique<SilentAudioBackend>()) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::AfterUpdate() {
  backend_->Advance(world_.time().unscaledDeltaTime());
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
  ++generation_;
}

}  // namespace engine

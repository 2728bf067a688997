#include "render/sdl_audio_backend.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstring>

#include "engine/audio/audio_clip.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/log/log.h"

namespace render {
namespace {

// Holds the device lock for one call: the mixer is shared with the audio thread.
class DeviceLock {
 public:
  explicit DeviceLock(uint32_t device) : device_(device) { SDL_LockAudioDevice(device_); }
  ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  uint32_t device_;
};

// The sound library SDL uses on Linux prints its own lines on standard error for every device it fails to
// open (several per launch on a machine without a sound card). SDL already reports the failure, so those
// lines are silenced. Looked up at run time: without that library there is nothing to silence.
void IgnoreSoundLibraryError(const char*, int, const char*, int, const char*, ...) {}

void SilenceSoundLibraryErrors() {
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  void* symbol = dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler");
  if (!symbol) return;
  SetHandler setHandler = nullptr;
  std::memcpy(&setHandler, &symbol, sizeof setHandler);
  setHandler(&IgnoreSoundLibraryError);
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error) {
  SilenceSoundLibraryErrors();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // The object exists before the device, so the callback always has its mixer.
  std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
  SDL_AudioSpec wanted{};
  wanted.freq = 48000;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 2;
  wanted.samples = 512;
  wanted.callback = &SdlAudioBackend::Fill;
  wanted.userdata = backend.get();
  SDL_AudioSpec obtained{};
  backend->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (backend->device_ == 0) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    backend->opened_ = false;
    return nullptr;
  }
  backend->sampleRate_ = obtained.freq;
  backend->mixer_ = VoiceMixer(obtained.freq);
  SDL_PauseAudioDevice(backend->device_, 0);
  return backend;
}

std::unique_ptr<engine::AudioBackend> SdlAudioBackend::CreateOrSilent() {
  std::string error;
  if (std::unique_ptr<SdlAudioBackend> device = Open(error)) {
    engine::Log::Info("audio: playing on the default device at " + std::to_string(device->sampleRate()) +
                      " Hz");
    return device;
  }
  engine::Log::Info("audio: no audio device: sound off (" + error + ")");
  return std::make_unique<engine::SilentAudioBackend>();
}

SdlAudioBackend::SdlAudioBackend() {
  for (int kind = 0; kind < ClipSynth::kKindCount; ++kind)
    bank_[static_cast<size_t>(kind)] = ClipSynth::Make(static_cast<SoundKind>(kind));
}

SdlAudioBackend::~SdlAudioBackend() {
  if (!opened_) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Fill(void* self, uint8_t* stream, int bytes) {
  auto* out = reinterpret_cast<float*>(stream);
  const int frames = bytes / static_cast<int>(2 * sizeof(float));
  static_cast<SdlAudioBackend*>(self)->mixer_.Mix(out, frames);
}

engine::VoiceId SdlAudioBackend::Play(std::shared_ptr<const engine::AudioClip> clip,
                                      const engine::VoiceSettings& settings) {
  if (!clip) return 0;
  if (!clip->hasSamples()) clip = bank_[static_cast<size_t>(ClipSynth::KindFor(clip->name()))];
  DeviceLock lock(device_);
  return mixer_.Play(std::move(clip), settings);
}

void SdlAudioBackend::Update(engine::VoiceId voice, const engine::VoiceSettings& settings) {
  DeviceLock lock(device_);
  mixer_.Update(voice, settings);
}

void SdlAudioBackend::Stop(engine::VoiceId voice) {
  DeviceLock lock(device_);
  mixer_.Stop(voice);
}

bool SdlAudioBackend::IsPlaying(engine::VoiceId voice) const {
  DeviceLock lock(device_);
  return mixer_.IsPlaying(voice);
}

}  // namespace render

// SdlHapticsBackend: vibrations through the rumble motors of the first game controller that has them.
//
//   world.System<Haptics>().SetBackend(SdlHapticsBackend::CreateOrLogging());
//
// Without such a controller CreateOrLogging gives the logging back end (one line per vibration).
#pragma once

#include <memory>

#include "engine/haptics/haptics_backend.h"

struct _SDL_GameController;

namespace render {

class SdlHapticsBackend final : public engine::HapticsBackend {
 public:
  static std::unique_ptr<engine::HapticsBackend> CreateOrLogging();
  ~SdlHapticsBackend() override;
  SdlHapticsBackend(const SdlHapticsBackend&) = delete;
  SdlHapticsBackend& operator=(const SdlHapticsBackend&) = delete;

  void Vibrate(int milliseconds) override;
  void Pop() override;
  void Peek() override;

 private:
  explicit SdlHapticsBackend(_SDL_GameController* controller) : controller_(controller) {}
  void Rumble(float strength, int milliseconds);

  _SDL_GameController* controller_;
};

}  // namespace render

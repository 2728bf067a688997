/*
 * Presses the start button and turns the joystick, working out both afresh each frame from the
 * world's frame count and time.
 */
#include "app/play/circling_auto_player.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/joystick.h"
#include "engine/ui/ui_driver.h"

namespace app {
namespace {

constexpr int64_t kFramesBetweenTaps = 30;

}  // namespace

void CirclingAutoPlayer::Tick(engine::World& world) {
  const int64_t frame = world.time().frameCount();
  engine::UiDriver ui(world);
  // lastTapFrame_ starts at -1000, so a button present at frame 0 is tapped at once.
  if (engine::Button* start = ui.Find<engine::Button>(kStartButton);
      start && start->IsInteractable() && frame - lastTapFrame_ >= kFramesBetweenTaps) {
    ui.Tap(*start);
    lastTapFrame_ = frame;
    ++taps_;
  }
  if (engine::Joystick* stick = world.FindObjectOfType<engine::Joystick>()) {
    // At 0.6 radians a second, a full circle takes about 10.5 s.
    const auto angle = static_cast<float>(world.time().time()) * kTurnRate;
    stick->SetDirectionOverride({std::cos(angle), std::sin(angle)});
  }
}

}  // namespace app

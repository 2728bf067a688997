/*
 * Animates the HUD from world time: Start wires the button to OnStart, which stamps the time
 * Update counts from, while the health bar and timer run whether or not the button was pressed.
 */
#include "render/showcase/showcase_hud.h"

#include <cmath>
#include <string>

#include "engine/core/world.h"
#include "engine/effects/camera_shake.h"
#include "engine/ui/button.h"
#include "engine/ui/debug_gui.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace render {

void ShowcaseHud::Start() {
  if (startButton) startButton->onClick.AddListener(*this, [this] { OnStart(); });
}

void ShowcaseHud::OnStart() {
  ++startClicks_;
  started_ = true;
  startTime_ = world().time().time();
  if (startButton) startButton->gameObject().SetActive(false);
}

void ShowcaseHud::Update() {
  const double t = world().time().time();
  const double running = started_ ? t - startTime_ : 0;
  const int eaten = static_cast<int>(running * 2);
  // eaten_ starts at -1, so the first Update writes the text even for 0. After that it is
  // rewritten only when the number changes; 3.4 s gives 6.
  if (counter && eaten != eaten_) {
    eaten_ = eaten;
    counter->SetText("Eaten: <color=#ffd23f>" + std::to_string(eaten) + "</color>");
  }
  // Swings between 0.1 and 1, and is full at time 0.
  if (healthFill) healthFill->SetFillAmount(0.55f + 0.45f * static_cast<float>(std::cos(t * 0.7)));
  if (timer) timer->SetFillAmount(static_cast<float>(std::fmod(t * 0.25, 1.0)));
}

void ShowcaseHud::OnGUI() {
  const float width = static_cast<float>(world().input().screenWidth());
  if (engine::DebugGui::Button({width - 130, 200, 120, 48}, kShakeLabel)) {
    ++shakePresses_;
    if (engine::CameraShake* shaker = engine::CameraShake::Find(world()))
      shaker->ShakeOnce(2, 6, 0.05f, 0.5f);
  }
}

}  // namespace render

/*
 * Swaps the body's material for a short time and puts the former one back through a delayed call.
 */
#include "game/creature/skin.h"

#include "engine/graphics/skinned_mesh_renderer.h"
#include "engine/log/log.h"
#include "game/framework/delay_handler.h"

namespace game {

namespace {
constexpr float kBlinkTime = 0.1f;
}

void Skin::Blink() {
  if (isBlink) return;
  if (!renderer) {
    engine::Log::Warning("creature: skin '" + name() + "' has no body renderer to blink");
    return;
  }
  // Saved at each blink, so the material in use now is what returns; the isBlink check above keeps
  // blinkMaterial from being saved here during a blink.
  startMaterial = renderer->material();
  renderer->SetMaterial(blinkMaterial);
  isBlink = true;
  DelayHandler::Instance().DelayedCallCoroutine(
      kBlinkTime, [this] { EndBlink(); }, *this);
}

void Skin::EndBlink() {
  if (renderer) renderer->SetMaterial(startMaterial);
  isBlink = false;
}

}  // namespace game

/*
 * Turns eat events into screen feedback. The hub's OnEat leads to PopAtMouth, which projects the
 * mouth to the screen and restarts the next text of the rotation there, while the tentacles
 * manager's OnEat leads to Burst. A win or a loss calls EndTry, which sets a flag that nothing
 * here clears.
 */
#include "game/ui/hud/eat_juice.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/graphics/camera.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_tweens.h"
#include "game/creature/tentacles_manager.h"
#include "game/framework/observer.h"
#include "game/shared/particle_emitter.h"

namespace game {

void EatJuice::Start() {
  for (const engine::Ref<engine::Text>& popup : popups)
    if (popup) popup->gameObject().SetActive(false);
  Observer& hub = Observer::Instance();
  hub.OnEat.Add(*this, [this] { PopAtMouth(); });
  hub.OnWinLevel.Add(*this, [this] { EndTry(); });
  hub.OnLoseLevel.Add(*this, [this] { EndTry(); });
  if (tentacles) tentacles->OnEat.Add(*this, [this] { Burst(); });
}

void EatJuice::PopAtMouth() {
  if (ended_ || !mouth || popups.empty()) return;
  // Looked up once, not at every eat: finding the main camera scans every object of the scene.
  if (!camera_ || !camera_->isActiveAndEnabled()) camera_ = engine::Camera::Main(world());
  const engine::Camera* camera = camera_.get();
  if (!camera) return;
  const engine::Input& input = world().input();
  const engine::Vec2 screen(input.screenWidth(), input.screenHeight());
  std::optional<engine::Vec2> at = camera->WorldToScreenPoint(mouth->position(), screen);
  // Checked before a text is taken, so an eat off screen does not use up a turn.
  if (!at || at->x < 0 || at->y < 0 || at->x > screen.x || at->y > screen.y) return;
  engine::Ref<engine::Text> popup = popups[next_ % popups.size()];
  // Advances before the null check, so an empty slot costs one pop but does not block the
  // rotation.
  next_ = (next_ + 1) % popups.size();
  if (!popup) return;

  engine::Transform& place = popup->transform();
  // Taken again mid-flight: its old tweens go, so the new pop starts clean.
  engine::Tweens::Kill(place);
  // The fade runs on the text rather than its transform, so it is killed separately; left running,
  // its completion would hide the new pop early.
  engine::Tweens::Kill(static_cast<engine::Graphic&>(*popup));
  popup->gameObject().SetActive(true);
  place.SetPosition({at->x, at->y, 0});
  place.SetLocalScale(engine::Vec3(1));
  engine::Color color = popup->color();
  // The previous fade may have left the text partly or fully transparent.
  color.a = 1;
  popup->SetColor(color);

  const engine::Canvas* canvas = engine::Canvas::RootCanvasOf(place);
  // The position is in screen pixels, so rise is converted: 160 units at a scale factor of 1.5 are
  // 240 pixels.
  const float pixels = rise * (canvas ? canvas->scaleFactor() : 1.0f);
  engine::Tweens::MoveY(place, at->y + pixels, popupTime).SetEase(engine::Ease::OutCubic);
  // The swell takes only the first 35% of the flight, 0.28 s of the default 0.8 s.
  engine::Tweens::PunchScale(place, engine::Vec3(0.6f, 0.6f, 0), popupTime * 0.35f, 4, 0.5f);
  // The callback holds a reference it can test, because the text may be destroyed before the fade
  // ends.
  engine::Ref<engine::GameObject> shown(&popup->gameObject());
  engine::UiTweens::Fade(*popup, 0, popupTime).SetEase(engine::Ease::InQuad).OnComplete([shown] {
    if (shown) shown->SetActive(false);
  });
}

void EatJuice::EndTry() {
  ended_ = true;
  // Hides the texts still in the air, which would otherwise stay over the finish screen until
  // their fades end.
  for (const engine::Ref<engine::Text>& popup : popups)
    if (popup) popup->gameObject().SetActive(false);
}

void EatJuice::Burst() {
  if (burst) burst->PlayStayOnPosition();
}

}  // namespace game

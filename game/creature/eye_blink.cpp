/*
 * Runs a two-state timer on game time, eyes open or shut, and squashes or restores the current
 * skin's eyes at each change. Without a skin the timer keeps running and no eyes move.
 */
#include "game/creature/eye_blink.h"

#include <array>

#include "engine/core/world.h"
#include "game/creature/player_skin_changer.h"
#include "game/creature/skin.h"

namespace game {

namespace {
// The gaps between blinks, seconds, taken in turn.
constexpr std::array<float, 5> kGaps{3.1f, 2.4f, 4.2f, 0.35f, 3.6f};
}  // namespace

void EyeBlink::Update() {
  const float dt = world().time().deltaTime();
  if (shut_) {
    shutFor_ -= dt;
    if (shutFor_ > 0) return;
    shut_ = false;
    SetEyes(blinked_.get(), 1);
    // The count has already gone up for this blink, so the first gap taken from the table is 2.4;
    // 3.1 comes after the fifth blink.
    untilNext_ = kGaps[static_cast<size_t>(blinks_) % kGaps.size()];
    return;
  }
  untilNext_ -= dt;
  if (untilNext_ > 0) return;
  shut_ = true;
  shutFor_ = kShutTime;
  ++blinks_;
  Skin* skin = skinChanger ? skinChanger->TryCurrentSkin() : nullptr;
  // Remembered so that reopening reaches this same skin, even if another is current by then.
  blinked_ = skin ? engine::Ref<Skin>(*skin) : engine::Ref<Skin>();
  SetEyes(skin, kShutScale);
}

void EyeBlink::SetEyes(const Skin* skin, float openness) {
  if (!skin) return;
  for (const engine::Ref<engine::Transform>& eye : skin->Eyes()) {
    if (eye) eye->SetLocalScale(engine::Vec3(1, openness, 1));
  }
}

}  // namespace game

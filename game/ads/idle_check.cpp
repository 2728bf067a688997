/*
 * Counts resting time frame by frame and clears isCounting after a request, so the next resting
 * frame begins a new count from zero.
 */
#include "game/ads/idle_check.h"

#include "engine/core/world.h"
#include "engine/ui/joystick.h"
#include "game/ads/quorvel_ads_helper.h"

namespace game {

void IdleCheck::StartTimer() {
  if (isCounting) return;
  isCounting = true;
  elapsedTime = 0;
}

void IdleCheck::Update() {
  // A missing joystick counts as at rest.
  const bool moving = joystick && glm::length(joystick->direction()) > 0;
  if (moving) {
    isCounting = false;
  } else if (!isCounting) {
    StartTimer();
  }
  if (!isCounting) return;
  elapsedTime += world().time().deltaTime();
  if (elapsedTime > idleTime) {
    QuorvelAdsHelper::Instance().ShowDelayedInterstitial();
    isCounting = false;
  }
}

}  // namespace game

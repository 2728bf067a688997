#include "game/autoplay/finish_offer_answerer.h"

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_driver.h"
#include "game/ui/level_end/reward_multiplier_panel.h"

namespace game {
namespace {

using Templates::UI::RewardMultiplier::RewardMultiplierPanel;

// Real seconds a declining player looks at the decline button before tapping it.
constexpr double kDeclineLook = 0.4;

bool Shown(const engine::Ref<engine::Button>& button) {
  return button && button->gameObject().activeInHierarchy();
}

}  // namespace

bool FinishOfferAnswerer::Begin(engine::World& world) {
  stream_.Follow(world);
  RewardMultiplierPanel* panel = world.FindObjectOfType<RewardMultiplierPanel>();
  panel_ = panel;
  if (!panel || panel->closed()) return false;
  const double now = world.time().unscaledTime();
  accept_ = stream_.random().Value() < kAcceptShare;
  tapAt_ = now + kEarliestTap + (kLatestTap - kEarliestTap) * stream_.random().Value();
  rewardTapped_ = false;
  declineAfter_ = now;
  declineSeenAt_.reset();
  return true;
}

bool FinishOfferAnswerer::Tick(engine::World& world) {
  RewardMultiplierPanel* panel = panel_.get();
  if (!panel || panel->closed()) return true;
  const double now = world.time().unscaledTime();
  engine::UiDriver ui(world);
  if (accept_ && !rewardTapped_) {
    if (now >= tapAt_ && Shown(panel->getRewardButton)) {
      ui.Tap(*panel->getRewardButton);
      rewardTapped_ = true;
      // Looked at again once the video is answered (the player acts only with no advert on screen).
      declineAfter_ = now + 1.0;
    }
    return false;
  }
  if (panel->paid() || !Shown(panel->noThanksButton)) return false;
  if (!declineSeenAt_) declineSeenAt_ = now;
  if (now >= *declineSeenAt_ + kDeclineLook && now >= declineAfter_) {
    ui.Tap(*panel->noThanksButton);
    declineAfter_ = now + 1.0;  // a tap that did not land is tried again
  }
  return false;
}

}  // namespace game

/*
 * Answers the offers of an open gift panel with delayed taps through the UI. Tick finds the panel
 * and passes the first active, unanswered offer to Answer, which decides once per offer and then
 * waits on real time. EnterScene has to run for each scene, because the panel is looked up only
 * once after it.
 */
#include "game/autoplay/gift_offer_answerer.h"

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_driver.h"
#include "game/economy/items/gift_progress_update_panel.h"
#include "game/ui/rewarded/rewarded_panel.h"

namespace game {
namespace {

using Templates::UI::RewardedPanel;

bool Shown(const engine::Ref<engine::Button>& button) {
  return button && button->gameObject().activeInHierarchy();
}

}  // namespace

void GiftOfferAnswerer::EnterScene() {
  panel_ = nullptr;
  offer_ = nullptr;
  lookedUp_ = false;
}

bool GiftOfferAnswerer::Tick(engine::World& world) {
  stream_.Follow(world);
  if (!lookedUp_) {
    // Set even when nothing is found, so a scene without the panel costs one search rather than
    // one per frame.
    lookedUp_ = true;
    panel_ = world.FindObjectOfType<GiftProgressUpdatePanel>();
  }
  GiftProgressUpdatePanel* panel = panel_.get();
  if (!panel || !panel->shown() || panel->closed()) return false;
  for (RewardedPanel* offer : {panel->_boostPanel.get(), panel->_unlockPanel.get()}) {
    if (offer && offer->gameObject().activeInHierarchy() && !offer->answered()) return Answer(world, *offer);
  }
  offer_ = nullptr;
  return true;
}

bool GiftOfferAnswerer::Answer(engine::World& world, RewardedPanel& offer) {
  const double now = world.time().unscaledTime();
  // A new offer gets one draw and one look delay; later frames keep that decision instead of
  // drawing again.
  if (offer_.get() != &offer) {
    offer_ = offer;
    accept_ = stream_.random().Value() < kAcceptShare;
    tapAt_ = now + kLook;
  }
  if (now < tapAt_) return true;
  engine::UiDriver ui(world);
  if (accept_ && Shown(offer.getRewardButton)) {
    ui.Tap(*offer.getRewardButton);
    ++taken_;
    // If the offer is still unanswered a real second later, it is tapped again.
    tapAt_ = now + 1.0;
  } else if (!accept_ && Shown(offer.noThanksButton)) {
    ui.Tap(*offer.noThanksButton);
    tapAt_ = now + 1.0;
  }
  return true;
}

}  // namespace game

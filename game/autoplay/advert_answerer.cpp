/*
 * Answers the publisher's screens by polling once per Tick. The consent screen is handled first,
 * then the active full-screen advert, for which one plan is drawn and kept until its answer time
 * comes. Times are real time, so a paused game does not hold up an answer.
 */
#include "game/autoplay/advert_answerer.h"

#include "engine/core/world.h"
#include "engine/services/ad_mediation.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_driver.h"
#include "game/publisher_sdk/gdpr_manager.h"
#include "game/publisher_sdk/qv_manager.h"

namespace game {

bool AdvertAnswerer::AnswerConsent(engine::World& world) {
  const double now = world.time().realtimeSinceStartup();
  if (!consent_ && now >= nextConsentLook_) {
    // The root lives for the whole run: looked up rarely, since a lookup scans every object.
    nextConsentLook_ = now + 1;
    if (Quorvel::Tessel::QVManager* root = Quorvel::Tessel::QVManager::Find()) consent_ = root->gdprManager;
  }
  if (!consent_ || !consent_->IsConsentScreenShown()) return false;
  // Taps are at least half a second apart, while the screen counts as covering the game in
  // between.
  if (now >= nextConsentTap_ && consent_->bAccept) {
    nextConsentTap_ = now + 0.5;
    engine::UiDriver(world).Tap(*consent_->bAccept);
  }
  return true;
}

bool AdvertAnswerer::Tick(engine::World& world) {
  if (stream_.Follow(world)) {
    consent_.Reset();
    plan_.reset();
  }
  const bool consentShown = AnswerConsent(world);
  engine::AdMediation* mediation = world.FindSystem<engine::AdMediation>();
  const engine::ActiveFullScreenAd* ad = mediation ? mediation->activeFullScreenAd() : nullptr;
  if (!ad) return consentShown;
  // One plan per impression: drawing again on each tick would change the decision and use up the
  // stream.
  if (!plan_ || plan_->impression != ad->impression) {
    const bool rewarded = ad->ad.format == engine::AdFormat::Rewarded;
    // The short circuit means an interstitial draws no number, a watched video one and an early
    // close two; changing this shifts all later answers for the same seed.
    const bool watch = rewarded && stream_.random().Value() < kWatchShare;
    // Early closes come somewhere in the first half of the video.
    const double share = watch || !rewarded ? 1.0 : 0.5 * stream_.random().Value();
    // For example, a 30-second video shown at 100 with a second draw of 0.4 gets share 0.2 and is
    // closed at 106.
    plan_ = Plan{ad->impression, watch, ad->shownAtRealTime + ad->playSeconds * share};
  }
  if (world.time().realtimeSinceStartup() >= plan_->answerAt) {
    plan_->watch ? mediation->WatchActiveAd() : mediation->CloseActiveAd();
    ++answered_;
  }
  return true;
}

}  // namespace game

/*
 * Gathers the overlay's options from the content's publisher config, the SDK template's constants
 * and the texts of the live SDK root. Where the config or the root is absent, the fields it would
 * fill keep their defaults.
 */
#include "app/play/ad_overlay_setup.h"

#include "game/content/game_content.h"
#include "game/publisher_sdk/i18n_manager.h"
#include "game/publisher_sdk/qv_manager.h"
#include "game/publisher_sdk/qv_manager_template.h"

namespace app {

render::AdOverlay::Options AdOverlaySetup::For(const game::GameContent& content) {
  namespace sdk = game::Quorvel::Tessel;
  render::AdOverlay::Options options;
  if (content.publisher.config && content.publisher.config->UseBanners) {
    options.bannerAdUnit = content.publisher.config->AndroidBanner;
  }
  // Taken from the SDK's own constants, so the overlay and the SDK agree on the banner's size.
  options.bannerHeight = sdk::QVManagerTemplate::kBannerHeight;
  options.referenceResolution = {sdk::QVManagerTemplate::kReferenceWidth,
                                 sdk::QVManagerTemplate::kReferenceHeight};
  sdk::QVManager* root = sdk::QVManager::Find();
  // The root is found globally rather than passed in; without it or its i18nManager the overlay's
  // default texts stay.
  if (root && root->i18nManager) {
    const sdk::I18nManager& i18n = *root->i18nManager;
    options.advertLabel = i18n.GetText("ad_label");
    options.close = i18n.GetText("ad_close");
    options.closeIn = i18n.GetText("ad_close_in");
    options.watchToEarn = i18n.GetText("ad_watch_to_earn");
    options.rewardEarned = i18n.GetText("ad_reward_ready");
  }
  return options;
}

}  // namespace app

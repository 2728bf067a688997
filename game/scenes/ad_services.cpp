/*
 * Assembles the advert and analytics side of a level scene. Build puts most of the components on
 * the level's services object, adds two small displays to the HUD canvas and places the idle check
 * on an object of its own. The helpers create the displays and hand their parts to the components
 * that use them: the countdown panel, bar and text to the InterstitialTimer, the label to the
 * ABTestBranchView.
 */
#include "game/scenes/ad_services.h"

#include <memory>

#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ads/ad_invoker.h"
#include "game/ads/ads_manager.h"
#include "game/ads/ads_switch.h"
#include "game/ads/idle_check.h"
#include "game/ads/interstitial_timer.h"
#include "game/ads/quorvel_ads.h"
#include "game/ads/quorvel_ads_helper.h"
#include "game/analytics/ab_test_branch_view.h"
#include "game/analytics/analytics_event_sender.h"
#include "game/analytics/analytics_manager.h"
#include "game/analytics/app_metrica_event_sender.h"
#include "game/analytics/sdk_init.h"

namespace game {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;

// The countdown before a triggered interstitial: a dark pill under the enemy counter with a filling bar
// and the seconds left.
void BuildCountdown(engine::World& world, engine::Transform& canvas, InterstitialTimer& timer) {
  GameObject& panel = world.CreateObject("InterstitialCountdown", &canvas);
  auto& rect = panel.AddComponent<RectTransform>();
  // Both anchors are the same point, so the size delta is the full size, 640 x 150. The children
  // stretch between their anchors instead: the bar takes 84% of the width and 20% of the height,
  // about 538 x 30.
  rect.SetAnchors({0.5f, 0.72f}, {0.5f, 0.72f});
  rect.SetSizeDelta({640, 150});
  auto& back = panel.AddComponent<engine::Image>();
  back.SetColor({0.05f, 0.05f, 0.1f, 0.8f});
  back.SetSprite("rounded");
  // Not a raycast target, so the pill's image does not catch touches meant for what lies beneath
  // it.
  back.SetRaycastTarget(false);

  GameObject& label = world.CreateObject("AdvertIn", &panel.transform());
  auto& labelRect = label.AddComponent<RectTransform>();
  labelRect.SetAnchors({0, 0.45f}, {1, 1});
  auto& text = label.AddComponent<engine::Text>();
  text.SetFontSize(56);
  text.SetBold(true);
  text.SetAlignment(engine::TextAnchor::MiddleCenter);
  text.SetColor({1, 0.9f, 0.4f, 1});

  GameObject& bar = world.CreateObject("CountdownBar", &panel.transform());
  auto& barRect = bar.AddComponent<RectTransform>();
  barRect.SetAnchors({0.08f, 0.15f}, {0.92f, 0.35f});
  auto& fill = bar.AddComponent<engine::Image>();
  fill.SetColor({1, 0.75f, 0.2f, 1});
  fill.SetType(engine::Image::Type::Filled);
  fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
  fill.SetRaycastTarget(false);

  timer._continer = panel;
  timer._progressBar = fill;
  timer._timerText = text;
}

// The player's A/B branch in small grey letters at the bottom left, for testers reading a screenshot.
void BuildBranchLabel(engine::World& world, engine::Transform& canvas) {
  GameObject& label = world.CreateObject("ABTestBranch", &canvas);
  auto& rect = label.AddComponent<RectTransform>();
  rect.SetAnchors({0, 0}, {0, 0});
  rect.SetPivot({0, 0});
  rect.SetSizeDelta({400, 40});
  // With anchor and pivot both in the bottom left corner, the label covers 16 to 416 across and
  // 160 to 200 up.
  rect.SetAnchoredPosition({16, 160});
  auto& text = label.AddComponent<engine::Text>();
  text.SetFontSize(26);
  text.SetAlignment(engine::TextAnchor::LowerLeft);
  text.SetColor({1, 1, 1, 0.45f});
  label.AddComponent<ABTestBranchView>().branchText = text;
}

}  // namespace

void AdServices::Build(engine::World& world, engine::Transform& services, engine::Transform& hudCanvas,
                       engine::Joystick* joystick) {
  GameObject& object = services.gameObject();
  object.AddComponent<SDKInit>();
  // The sense is reversed here: a switch that is on means dontShowAds is false.
  object.AddComponent<QuorvelAdsHelper>().dontShowAds = !world.System<AdsSwitch>().on;
  object.AddComponent<AdInvoker>();
  auto& timer = object.AddComponent<InterstitialTimer>();
  timer._showInterDelay = kShowInterDelay;
  BuildCountdown(world, hudCanvas, timer);
  auto& facade = object.AddComponent<Templates::Ads::AdsManager>();
  facade.interFreezeTime = kInterFreezeTime;
  facade.minLevelToShowInter = kMinLevelToShowInter;
  // The facade takes ownership of the implementation, which is built with a reference back to it.
  // The limits above are set first, so they are already in place when that constructor runs.
  facade.SetImpl(std::make_unique<Templates::Ads::QuorvelAds>(facade));
  object.AddComponent<AnalyticsEventSender>();
  object.AddComponent<AnalyticsManager>();
  object.AddComponent<AppMetricaEventSender>();
  BuildBranchLabel(world, hudCanvas);

  auto& idle = world.CreateObject("IdleCheck").AddComponent<IdleCheck>();
  // The caller's pointer is passed on as it is, null included.
  idle.joystick = joystick;
  idle.idleTime = kIdleTime;
}

}  // namespace game

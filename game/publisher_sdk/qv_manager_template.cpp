#include "game/publisher_sdk/qv_manager_template.h"

#include <string>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/publisher_sdk/ab_testing_manager.h"
#include "game/publisher_sdk/ads_manager.h"
#include "game/publisher_sdk/analytics_manager.h"
#include "game/publisher_sdk/gdpr_manager.h"
#include "game/publisher_sdk/i18n_manager.h"
#include "game/publisher_sdk/mmp_manager.h"
#include "game/publisher_sdk/no_internet_manager.h"
#include "game/publisher_sdk/qv_data_manager.h"
#include "game/publisher_sdk/qv_manager.h"
#include "game/publisher_sdk/setting_manager.h"

namespace game::Quorvel::Tessel {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;

// A child of `parent` anchored at `anchor` (its pivot too), or stretched over it when size is zero.
RectTransform& Box(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 position = {}) {
  GameObject& object = engine::World::Current().CreateObject(name, &parent.transform());
  auto& rect = object.AddComponent<RectTransform>();
  if (size == Vec2{}) {
    rect.StretchToParent();
    return rect;
  }
  rect.SetAnchors(anchor, anchor);
  rect.SetPivot(anchor);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return rect;
}

engine::Image& Fill(GameObject& object, Color color, const char* sprite = "") {
  auto& image = object.AddComponent<engine::Image>();
  image.SetColor(color);
  image.SetSprite(sprite);
  return image;
}

engine::Text& Caption(GameObject& parent, int size, Color color = Color::White()) {
  auto& text = Box(parent, "Text", {}, {}).gameObject().AddComponent<engine::Text>();
  text.SetFontSize(size);
  text.SetAlignment(engine::TextAnchor::MiddleCenter);
  text.SetBold(true);
  text.SetColor(color);
  return text;
}

engine::Button& ConsentButton(GameObject& panel, const char* name, float height, Color color,
                              engine::Ref<engine::Text>& caption) {
  GameObject& object = Box(panel, name, {0.5f, 0}, {760, 150}, {0, height}).gameObject();
  Fill(object, color, "rounded");
  caption = Caption(object, 56);
  return object.AddComponent<engine::Button>();
}

void BuildConsentScreen(GameObject& canvas, GdprManager& gdpr) {
  GameObject& screen = Box(canvas, "ConsentScreen", {}, {}).gameObject();
  // Covers the whole screen and takes every tap meant for the game below it.
  Fill(screen, {0, 0, 0, 0.7f});
  GameObject& panel = Box(screen, "ConsentPanel", {0.5f, 0.5f}, {940, 1100}).gameObject();
  Fill(panel, {0.12f, 0.13f, 0.18f, 1}, "rounded");
  gdpr.tTitle =
      Caption(Box(panel, "Title", {0.5f, 1}, {860, 160}, {0, -40}).gameObject(), 64, {1, 0.85f, 0.3f, 1});
  gdpr.tBody = Caption(Box(panel, "Body", {0.5f, 1}, {860, 420}, {0, -220}).gameObject(), 40);
  gdpr.bAccept = ConsentButton(panel, "Accept", 330, {0.3f, 0.75f, 0.35f, 1}, gdpr.tAccept);
  gdpr.bDecline = ConsentButton(panel, "Decline", 160, {0.35f, 0.36f, 0.42f, 1}, gdpr.tDecline);
  GameObject& privacy = Box(panel, "Privacy", {0.5f, 0}, {760, 90}, {0, 40}).gameObject();
  Fill(privacy, Color::Clear());
  gdpr.tPrivacy = Caption(privacy, 38, {0.55f, 0.75f, 1, 1});
  gdpr.bPrivacy = privacy.AddComponent<engine::Button>();
  gdpr.content = screen;
}

void BuildRoot(GameObject& root, const PublisherAssets& assets) {
  auto& manager = root.AddComponent<QVManager>();
  manager.config = assets.config;
  manager.languages = assets.languages;
  root.AddComponent<QVDataManager>();
  root.AddComponent<MmpManager>();
  root.AddComponent<AnalyticsManager>();
  root.AddComponent<ABTestingManager>();
  root.AddComponent<I18nManager>();
  root.AddComponent<NoInternetManager>();
  root.AddComponent<SettingManager>();
  auto& ads = root.AddComponent<AdsManager>();
  auto& gdpr = root.AddComponent<GdprManager>();

  GameObject& canvasObject = engine::World::Current().CreateObject("QVCanvas", &root.transform());
  auto& canvas = canvasObject.AddComponent<engine::Canvas>();
  canvas.SetReferenceResolution({QVManagerTemplate::kReferenceWidth, QVManagerTemplate::kReferenceHeight});
  canvas.SetMatchWidthOrHeight(0.5f);
  canvas.SetSortOrder(QVManagerTemplate::kSortOrder);

  GameObject& banner = Box(canvasObject, "BannerBackdrop", {0.5f, 0},
                           {QVManagerTemplate::kReferenceWidth * 2, QVManagerTemplate::kBannerHeight})
                           .gameObject();
  ads.iBanner = Fill(banner, Color::White());
  ads.iBanner->SetRaycastTarget(false);
  GameObject& waiting = Box(canvasObject, "InterstitialOverlay", {}, {}).gameObject();
  ads.iInterstitial = Fill(waiting, {0, 0, 0, 0.85f});
  BuildConsentScreen(canvasObject, gdpr);
}

}  // namespace

engine::Template QVManagerTemplate::Make(PublisherAssets assets) {
  return engine::Template(std::string(QVManager::kTemplateName),
                          [assets](GameObject& root) { BuildRoot(root, assets); });
}

}  // namespace game::Quorvel::Tessel

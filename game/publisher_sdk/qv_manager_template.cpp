/*
 * Builds the whole SDK root in code: the service components, a canvas for adverts and consent, and
 * a second canvas for the settings. Make wraps BuildRoot in a template, and the work happens when
 * that template is instantiated. BuildRoot adds the services first, then the screen builders
 * create the objects and store references to them in AdsManager, GdprManager and SettingManager,
 * which is how those components reach their widgets. Small helpers such as Box, Fill and Caption
 * do the repeated layout work. Objects go into engine::World::Current(), so a current world is
 * needed while the template runs.
 */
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
#include "game/publisher_sdk/flag_image.h"
#include "game/publisher_sdk/gdpr_manager.h"
#include "game/publisher_sdk/i18n_manager.h"
#include "game/publisher_sdk/lang_selector.h"
#include "game/publisher_sdk/localized_text.h"
#include "game/publisher_sdk/mmp_manager.h"
#include "game/publisher_sdk/no_internet_manager.h"
#include "game/publisher_sdk/qv_data_manager.h"
#include "game/publisher_sdk/qv_manager.h"
#include "game/publisher_sdk/setting_manager.h"
#include "game/publisher_sdk/settings_debug_window.h"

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
  // A zero size is the signal to stretch; the anchor and position arguments are then ignored.
  if (size == Vec2{}) {
    rect.StretchToParent();
    return rect;
  }
  rect.SetAnchors(anchor, anchor);
  // With the pivot on the anchor, offsets run from the matching edge: anchor {0.5, 1} with
  // position {0, -40} puts the top edge 40 units below the parent's top.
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
  // The empty size makes the text stretch over its parent, so the caption is centred in whatever
  // box it is given.
  auto& text = Box(parent, "Text", {}, {}).gameObject().AddComponent<engine::Text>();
  text.SetFontSize(size);
  text.SetAlignment(engine::TextAnchor::MiddleCenter);
  text.SetBold(true);
  text.SetColor(color);
  return text;
}

engine::Button& ConsentButton(GameObject& panel, const char* name, float height, Color color,
                              engine::Ref<engine::Text>& caption) {
  // `height` is the distance from the panel's bottom edge, not the button's own height, which is
  // fixed at 150.
  GameObject& object = Box(panel, name, {0.5f, 0}, {760, 150}, {0, height}).gameObject();
  Fill(object, color, "rounded");
  // Handed back through the reference parameter, because the return value is already taken by the
  // button.
  caption = Caption(object, 56);
  return object.AddComponent<engine::Button>();
}

void BuildConsentScreen(GameObject& canvas, GdprManager& gdpr) {
  GameObject& screen = Box(canvas, "ConsentScreen", {}, {}).gameObject();
  // Covers the whole screen and takes every tap meant for the game below it.
  Fill(screen, {0, 0, 0, 0.7f});
  // Short enough for a wide screen, whose canvas is 1080 units high.
  GameObject& panel = Box(screen, "ConsentPanel", {0.5f, 0.5f}, {940, 1000}).gameObject();
  Fill(panel, {0.12f, 0.13f, 0.18f, 1}, "rounded");
  gdpr.tTitle =
      Caption(Box(panel, "Title", {0.5f, 1}, {860, 160}, {0, -40}).gameObject(), 64, {1, 0.85f, 0.3f, 1});
  // The panel is 1000 high. Title and body take 40 to 500 from the top; from the bottom, privacy
  // takes 40 to 130, Decline 160 to 310 and Accept 330 to 480. Growing one of them means moving
  // its neighbours.
  gdpr.tBody = Caption(Box(panel, "Body", {0.5f, 1}, {860, 300}, {0, -200}).gameObject(), 40);
  gdpr.bAccept = ConsentButton(panel, "Accept", 330, {0.3f, 0.75f, 0.35f, 1}, gdpr.tAccept);
  gdpr.bDecline = ConsentButton(panel, "Decline", 160, {0.35f, 0.36f, 0.42f, 1}, gdpr.tDecline);
  GameObject& privacy = Box(panel, "Privacy", {0.5f, 0}, {760, 90}, {0, 40}).gameObject();
  // Draws nothing; the clear image gives the button an area to be tapped, so the link looks like
  // plain text.
  Fill(privacy, Color::Clear());
  gdpr.tPrivacy = Caption(privacy, 38, {0.55f, 0.75f, 1, 1});
  gdpr.bPrivacy = privacy.AddComponent<engine::Button>();
  gdpr.content = screen;
}

// The same colour as the consent panel, which writes its value out separately; change both to keep
// the two screens alike.
const Color kSettingsCard{0.12f, 0.13f, 0.18f, 1};
const Color kSettingsButton{0.25f, 0.27f, 0.36f, 1};

FlagImage& Flag(GameObject& parent, Vec2 anchor, Vec2 size, Vec2 position) {
  auto& flag = Box(parent, "Flag", anchor, size, position).gameObject().AddComponent<FlagImage>();
  flag.Build();
  return flag;
}

// One row of the language list: the flag and the language's own name on one button.
void BuildLangRow(GameObject& row) {
  // The row object is made by the caller or by the template, so its rect is added here instead of
  // through Box. No position is set, only the size and the top-centre anchor.
  auto& rect = row.AddComponent<RectTransform>();
  rect.SetAnchors({0.5f, 1}, {0.5f, 1});
  rect.SetPivot({0.5f, 1});
  rect.SetSizeDelta({560, 130});
  Fill(row, kSettingsButton, "rounded");
  auto& selector = row.AddComponent<LangSelector>();
  selector.bLang = row.AddComponent<engine::Button>();
  selector.icon = Flag(row, {0, 0.5f}, {150, 90}, {30, 0});
  // In the 560-wide row the flag covers 30 to 180 from the left and the name 200 to 530, leaving
  // 20 units between them.
  auto& name = Box(row, "Name", {1, 0.5f}, {330, 110}, {-30, 0}).gameObject().AddComponent<engine::Text>();
  name.SetFontSize(48);
  name.SetBold(true);
  name.SetAlignment(engine::TextAnchor::MiddleLeft);
  selector.tName = name;
}

engine::Button& SettingsButton(GameObject& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 position,
                               const char* key, const char* english) {
  GameObject& object = Box(parent, name, anchor, size, position).gameObject();
  Fill(object, kSettingsButton, "rounded");
  engine::Text& caption = Caption(object, 52);
  // Written before Bind, so the English text is what stays when there is no language table to read
  // from.
  caption.SetText(english);
  LocalizedText::Bind(caption, key);
  return object.AddComponent<engine::Button>();
}

// The settings screen on a canvas of its own above the SDK's other screens: a dark backdrop that closes
// it, and a card with the title, the close button, the language row, the privacy button and the version
// line. The debug window beside it is drawn by the debug GUI.
void BuildSettingsScreen(GameObject& root, SettingManager& settings) {
  GameObject& canvasObject = engine::World::Current().CreateObject("QVSettingsCanvas", &root.transform());
  auto& canvas = canvasObject.AddComponent<engine::Canvas>();
  canvas.SetReferenceResolution({QVManagerTemplate::kReferenceWidth, QVManagerTemplate::kReferenceHeight});
  canvas.SetSortOrder(QVManagerTemplate::kSortOrder + 1);
  settings.canvasScaler = canvas;

  GameObject& screen = Box(canvasObject, "SettingsScreen", {}, {}).gameObject();
  // The screen below the canvas is what gets switched on and off, so the canvas object itself
  // stays active.
  settings.content = screen;
  GameObject& backdrop = Box(screen, "BlackBG", {}, {}).gameObject();
  Fill(backdrop, {0, 0, 0, 0.7f});
  settings.bCloseBlackBG = backdrop.AddComponent<engine::Button>();

  // A sibling of the backdrop rather than its child, which keeps the card outside the button that
  // closes the screen.
  GameObject& card = Box(screen, "SettingsPanel", {0.5f, 0.5f}, {900, 1000}).gameObject();
  Fill(card, kSettingsCard, "rounded");
  engine::Text& title =
      Caption(Box(card, "Title", {0.5f, 1}, {700, 150}, {0, -30}).gameObject(), 72, {1, 0.85f, 0.3f, 1});
  title.SetText("SETTINGS");
  LocalizedText::Bind(title, "settings_title");
  GameObject& close = Box(card, "Close", {1, 1}, {120, 120}, {-25, -25}).gameObject();
  Fill(close, {0.85f, 0.3f, 0.3f, 1}, "rounded");
  // Not bound to a key, so it reads the same in every language.
  Caption(close, 64).SetText("X");
  settings.bClose = close.AddComponent<engine::Button>();

  GameObject& row = Box(card, "PanelButtons", {0.5f, 1}, {760, 150}, {0, -240}).gameObject();
  settings.panelBts = row;
  engine::Text& language = Caption(Box(row, "Language", {0, 0.5f}, {420, 130}).gameObject(), 52);
  language.SetText("Language");
  language.SetAlignment(engine::TextAnchor::MiddleLeft);
  LocalizedText::Bind(language, "settings_language");
  GameObject& flagButton = Box(row, "LangButton", {1, 0.5f}, {240, 140}).gameObject();
  Fill(flagButton, kSettingsButton, "rounded");
  settings.bLang = flagButton.AddComponent<engine::Button>();
  settings.bLangFlag = Flag(flagButton, {0.5f, 0.5f}, {190, 110}, {});

  settings.bDataPrivacy =
      SettingsButton(card, "DataPrivacy", {0.5f, 1}, {760, 140}, {0, -440}, "settings_privacy", "Privacy");

  GameObject& versionLine = Box(card, "Version", {0.5f, 0}, {860, 90}, {0, 30}).gameObject();
  Fill(versionLine, Color::Clear());
  settings.tVersion = Caption(versionLine, 36, {0.7f, 0.72f, 0.8f, 1});
  settings.bVersion = versionLine.AddComponent<engine::Button>();

  // Over the card, below the flag button: the choices open there.
  // Its backdrop takes the taps that miss a choice, so they do not reach the buttons below.
  GameObject& list = Box(card, "Languages", {0.5f, 1}, {640, 400}, {0, -400}).gameObject();
  // The list spans 400 to 800 below the card's top. It starts just under the language row, which
  // ends at 390, and while open lies across the privacy button at 440 to 580.
  Fill(list, {0.07f, 0.08f, 0.11f, 1}, "rounded");
  settings.langsContent = list.transform();
  GameObject& first = engine::World::Current().CreateObject("LangSelector", &list.transform());
  BuildLangRow(first);
  settings.langSelectors.push_back(*first.GetComponent<LangSelector>());
  // Built by the same function as the first row above, so rows made from this template match it.
  settings.pfLangSelector = engine::Template("LangSelector", BuildLangRow);
  // Hidden only after the references are stored. The list has its own switch, so showing the
  // screen does not open it.
  list.SetActive(false);
  screen.SetActive(false);

  GameObject& debug = engine::World::Current().CreateObject("SettingsDebugWindow", &root.transform());
  // Switched off before the component is added, so the window joins an object that is already
  // inactive.
  debug.SetActive(false);
  settings.debugWindow = debug.AddComponent<SettingsDebugWindow>();
}

void BuildRoot(GameObject& root, const PublisherAssets& assets) {
  // The manager goes on first, with its configuration and languages, because the services below
  // register themselves through QVManager::Instance() when they wake.
  auto& manager = root.AddComponent<QVManager>();
  manager.config = assets.config;
  manager.languages = assets.languages;
  root.AddComponent<QVDataManager>();
  root.AddComponent<MmpManager>();
  root.AddComponent<AnalyticsManager>();
  root.AddComponent<ABTestingManager>();
  root.AddComponent<I18nManager>();
  root.AddComponent<NoInternetManager>();
  auto& settings = root.AddComponent<SettingManager>();
  auto& ads = root.AddComponent<AdsManager>();
  auto& gdpr = root.AddComponent<GdprManager>();

  GameObject& canvasObject = engine::World::Current().CreateObject("QVCanvas", &root.transform());
  auto& canvas = canvasObject.AddComponent<engine::Canvas>();
  canvas.SetReferenceResolution({QVManagerTemplate::kReferenceWidth, QVManagerTemplate::kReferenceHeight});
  canvas.SetMatchWidthOrHeight(0.5f);
  canvas.SetSortOrder(QVManagerTemplate::kSortOrder);

  // Twice the reference width and centred at the bottom, so the strip still reaches both sides on
  // a canvas wider than the reference.
  GameObject& banner = Box(canvasObject, "BannerBackdrop", {0.5f, 0},
                           {QVManagerTemplate::kReferenceWidth * 2, QVManagerTemplate::kBannerHeight})
                           .gameObject();
  ads.iBanner = Fill(banner, Color::White());
  // Lets taps on the strip through to what lies below; the interstitial overlay keeps its raycast
  // target and so holds them back.
  ads.iBanner->SetRaycastTarget(false);
  GameObject& waiting = Box(canvasObject, "InterstitialOverlay", {}, {}).gameObject();
  ads.iInterstitial = Fill(waiting, {0, 0, 0, 0.85f});
  BuildConsentScreen(canvasObject, gdpr);
  BuildSettingsScreen(root, settings);
}

}  // namespace

engine::Template QVManagerTemplate::Make(PublisherAssets assets) {
  // Captures a copy of the assets, so the template shares ownership of the configuration and
  // language table and can run after the caller's own are gone.
  return engine::Template(std::string(QVManager::kTemplateName),
                          [assets](GameObject& root) { BuildRoot(root, assets); });
}

}  // namespace game::Quorvel::Tessel

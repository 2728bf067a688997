/*
 * Builds the level HUD by creating objects under one canvas and adding components to them. Build
 * makes the canvas, runs a step for each part and collects references to the results in the Hud it
 * returns. Creation order sets the stacking: what is built later draws above and takes presses
 * first, so moving a call in Build changes what can be seen and tapped. The steps also connect
 * each view component to the texts, images and buttons it works with. CoinCounter, ScreenCentre
 * and CoinTemplate need no Hud, so they can be used alone.
 */
#include "game/scenes/hud_builder.h"

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/economy/currency_viewer.h"
#include "game/framework/start_on_click.h"
#include "game/publisher_sdk/localized_text.h"
#include "game/scenes/level_end_builder.h"
#include "game/scenes/ui_parts.h"
#include "game/ui/hud/enemies_left_view.h"
#include "game/ui/hud/tap_mini_game.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vec2;

// Canvas units: the HUD is authored for a 1080 x 1920 portrait screen.
constexpr Vec2 kReferenceResolution{1080, 1920};

// The layout pieces every screen shares, by their short names.
RectTransform& Element(engine::World& world, const std::string& name, engine::Transform& parent, Vec2 anchor,
                       Vec2 size, Vec2 position) {
  return UiParts::Element(world, name, parent, anchor, size, position);
}

// An image made here takes presses; callers that only decorate switch that off on the returned
// image.
engine::Image& Panel(GameObject& object, Color color, const std::string& sprite = "") {
  return UiParts::Panel(object, color, sprite);
}

engine::Text& Label(engine::World& world, engine::Transform& parent, const std::string& text, int size,
                    TextAnchor alignment, Color color = Color::White()) {
  return UiParts::Label(world, parent, text, size, alignment, color);
}

void BuildJoystick(engine::World& world, engine::Transform& canvas, Hud& hud) {
  // First on the canvas: every later element draws and takes presses above its area.
  GameObject& area = world.CreateObject("Joystick", &canvas);
  // Stretched over the canvas, so a thumb can land at any point that no later element covers.
  area.AddComponent<RectTransform>().StretchToParent();
  // The window draws the floating stick where the thumb is while it is held.
  auto& stick = area.AddComponent<engine::Joystick>();
  stick.SetHandleRange(110);
  hud.joystick = stick;
}

void BuildEnemyCounter(engine::World& world, engine::Transform& canvas, Hud& hud) {
  auto& rect = Element(world, "EnemiesView", canvas, {0.5f, 1}, {720, 110}, {0, -130});
  auto& view = rect.gameObject().AddComponent<EnemiesLeftView>();
  // The text keeps to the upper edge because the bar sits at the bottom of the same rectangle.
  view.enemiesLeftText = Label(world, rect.transform(), "Enemies left: ", 50, TextAnchor::UpperCenter);
  auto& barBack = Element(world, "EnemiesBar", rect.transform(), {0.5f, 0}, {600, 26}, {0, 6});
  // Neither the bar nor its fill takes presses, so a thumb that lands on them still reaches the
  // joystick below.
  Panel(barBack.gameObject(), {0.08f, 0.08f, 0.1f, 0.7f}).SetRaycastTarget(false);
  GameObject& fill = world.CreateObject("EnemiesFill", &barBack.transform());
  fill.AddComponent<RectTransform>().StretchToParent();
  auto& image = Panel(fill, {0.98f, 0.78f, 0.2f, 1});
  // A Filled image shows a part of itself, counted here along the horizontal, so the rectangle can
  // stay stretched over the bar while the shown part changes.
  image.SetType(engine::Image::Type::Filled);
  image.SetFillMethod(engine::Image::FillMethod::Horizontal);
  image.SetRaycastTarget(false);
  view.fillImage = image;
  hud.enemiesView = rect.gameObject();
}

void BuildStartButton(engine::World& world, engine::Transform& canvas, Hud& hud) {
  auto& rect = Element(world, "StartButton", canvas, {0.5f, 0}, {660, 170}, {0, 300});
  Panel(rect.gameObject(), {0.96f, 0.55f, 0.16f, 1}, "rounded");
  auto& button = rect.gameObject().AddComponent<engine::Button>();
  auto& start = rect.gameObject().AddComponent<StartOnClick>();
  // The lambda refers to a component on the button's own object, so the two share one lifetime.
  button.onClick.AddListener(start, [&start] { start.StartGame(); });
  Quorvel::Tessel::LocalizedText::Bind(
      Label(world, rect.transform(), "TAP TO START", 66, TextAnchor::MiddleCenter), "hud_tap_to_start");
  hud.startButton = rect.gameObject();
}

void BuildTapMiniGame(engine::World& world, engine::Transform& canvas, Hud& hud) {
  GameObject& overlay = world.CreateObject("TapMiniGame", &canvas);
  overlay.AddComponent<RectTransform>().StretchToParent();
  auto& game = overlay.AddComponent<TapMiniGame>();
  GameObject& buttonObject = world.CreateObject("TapButton", &overlay.transform());
  // The button covers the whole overlay, so a tap counts wherever it lands, not just on the
  // finger.
  buttonObject.AddComponent<RectTransform>().StretchToParent();
  Panel(buttonObject, {0.05f, 0.05f, 0.2f, 0.35f});
  game.button = buttonObject.AddComponent<engine::Button>();
  auto& hint = Element(world, "TapHint", overlay.transform(), {0.5f, 0.62f}, {700, 140}, {0, 0});
  Quorvel::Tessel::LocalizedText::Bind(
      Label(world, hint.transform(), "TAP TAP TAP!", 90, TextAnchor::MiddleCenter, {1, 0.9f, 0.3f, 1}),
      "hud_tap_tap");
  auto& finger = Element(world, "Finger", overlay.transform(), {0.5f, 0.4f}, {150, 150}, {0, 0});
  // The finger is drawn above the button, so it must let taps through to it.
  Panel(finger.gameObject(), {1, 1, 1, 0.9f}, "finger").SetRaycastTarget(false);
  game.fingerTransform = finger.transform();
  game.tapScale = 1.3f;
  game.tapDuration = 0.5f;
  hud.tapMiniGame = game;
}

}  // namespace

Hud HudBuilder::Build(engine::World& world, bool levelRoad) {
  Hud hud;
  GameObject& root = world.CreateObject("HUD");
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.SetReferenceResolution(kReferenceResolution);
  // Halfway between matching the width and matching the height. On other aspect ratios the canvas
  // is not exactly 1080 x 1920, so elements hang on anchors and not on fixed coordinates.
  canvas.SetMatchWidthOrHeight(0.5f);
  hud.canvas = root.transform();

  BuildJoystick(world, root.transform(), hud);
  BuildEnemyCounter(world, root.transform(), hud);
  if (levelRoad) hud.levelRoad = LevelRoadBuilder::Build(world, root.transform());
  BuildStartButton(world, root.transform(), hud);
  hud.uiCenter = ScreenCentre(world, root.transform());
  BuildTapMiniGame(world, root.transform(), hud);
  hud.levelEnd = LevelEndBuilder::Build(world, root.transform());
  // Above the finish screen, so the coins of the reward are seen landing on it.
  hud.coinCounter = CoinCounter(world, root.transform());
  return hud;
}

CurrencyViewer& HudBuilder::CoinCounter(engine::World& world, engine::Transform& parent) {
  auto& rect = Element(world, "CoinCounter", parent, {1, 1}, {300, 90}, {-30, -40});
  auto& viewer = rect.gameObject().AddComponent<CurrencyViewer>();
  auto& icon = Element(world, "CoinIcon", rect.transform(), {1, 0.5f}, {80, 80}, {0, 0});
  Panel(icon.gameObject(), {1, 0.82f, 0.15f, 1}, "coin").SetRaycastTarget(false);
  GameObject& amount = world.CreateObject("CoinAmount", &rect.transform());
  auto& amountRect = amount.AddComponent<RectTransform>();
  amountRect.StretchToParent();
  // Set after the stretch, as a change to the parent's width: 300 - 100 = 200 units for the text.
  // The left pivot below keeps it at the left edge, which leaves the right end free for the
  // 80-unit icon.
  amountRect.SetSizeDelta({-100, 0});
  amountRect.SetPivot({0, 0.5f});
  auto& text = amount.AddComponent<engine::Text>();
  text.SetFontSize(60);
  text.SetBold(true);
  text.SetAlignment(TextAnchor::MiddleRight);
  viewer.coinsText = text;
  viewer.coinImage = icon.transform();
  return viewer;
}

engine::Transform& HudBuilder::ScreenCentre(engine::World& world, engine::Transform& parent) {
  return Element(world, "ScreenCentre", parent, {0.5f, 0.5f}, {10, 10}, {0, 0}).transform();
}

// The lambda captures nothing, so the template can outlive this call. Colour and sprite are those
// of the counter's icon, so the coin in flight looks like the one it lands on; change them
// together.
engine::Template HudBuilder::CoinTemplate() {
  return engine::Template("CoinUI", [](GameObject& root) {
    auto& rect = root.AddComponent<RectTransform>();
    rect.SetSizeDelta({64, 64});
    auto& image = root.AddComponent<engine::Image>();
    image.SetColor({1, 0.82f, 0.15f, 1});
    image.SetSprite("coin");
    // A flying coin can cross buttons and must not take their presses.
    image.SetRaycastTarget(false);
  });
}

}  // namespace game

#include "game/scenes/hud_builder.h"

#include "engine/core/world.h"
#include "engine/effects/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/creature/tentacles_manager.h"
#include "game/economy/currency_viewer.h"
#include "game/framework/start_on_click.h"
#include "game/publisher_sdk/localized_text.h"
#include "game/scenes/level_end_builder.h"
#include "game/scenes/ui_parts.h"
#include "game/shared/particle_emitter.h"
#include "game/ui/hud/coin_counter_bump.h"
#include "game/ui/hud/eat_juice.h"
#include "game/ui/hud/enemies_left_view.h"
#include "game/ui/hud/health_view.h"
#include "game/ui/hud/hud_layout.h"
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

// The play displays keep to the top edge: on a tall screen in three short rows (health, level number and
// coins; the level road; the enemy counter), on a wide one in a single row. The window's pause button
// holds the top-left corner, so the health starts right of it.
using Placement = HudLayout::Placement;
constexpr Vec2 kHealthSize{320, 76};
constexpr Placement kHealthTall{{0, 1}, {196, -30}};
constexpr Placement kHealthWide{{0, 1}, {115, -24}};
constexpr Vec2 kEnemiesSize{360, 84};
constexpr Placement kEnemiesTall{{0.5f, 1}, {0, -230}};
constexpr Placement kEnemiesWide{{1, 1}, {-320, -24}};
constexpr Vec2 kCoinsSize{270, 84};
constexpr Placement kCoins{{1, 1}, {-30, -26}};
// Before play: the start button low in the middle of a tall screen, at the bottom right of a wide one (the
// upgrade cards take the bottom left), above the advert banner either way.
constexpr Placement kStartTall{{0.5f, 0}, {0, 300}};
constexpr Placement kStartWide{{1, 0}, {-60, 190}};
constexpr int kEatPopups = 6;

const Color kFrame{0.07f, 0.08f, 0.16f, 0.78f};
const Color kHealthRed{0.92f, 0.18f, 0.22f, 1};

// The layout pieces every screen shares, by their short names.
RectTransform& Element(engine::World& world, const std::string& name, engine::Transform& parent, Vec2 anchor,
                       Vec2 size, Vec2 position) {
  return UiParts::Element(world, name, parent, anchor, size, position);
}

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
  area.AddComponent<RectTransform>().StretchToParent();
  // The window draws the floating stick where the thumb is while it is held.
  auto& stick = area.AddComponent<engine::Joystick>();
  stick.SetHandleRange(110);
  hud.joystick = stick;
}

void BuildEnemyCounter(engine::World& world, engine::Transform& canvas, Hud& hud, HudLayout& layout) {
  auto& rect =
      Element(world, "EnemiesView", canvas, kEnemiesTall.anchor, kEnemiesSize, kEnemiesTall.position);
  layout.Add(rect, kEnemiesTall, kEnemiesWide);
  Panel(rect.gameObject(), kFrame, "rounded").SetRaycastTarget(false);
  auto& view = rect.gameObject().AddComponent<EnemiesLeftView>();
  auto& words = Element(world, "EnemiesText", rect.transform(), {0.5f, 1}, {kEnemiesSize.x, 48}, {0, -4});
  view.enemiesLeftText = Label(world, words.transform(), "Enemies left: ", 32, TextAnchor::MiddleCenter);
  auto& barBack =
      Element(world, "EnemiesBar", rect.transform(), {0.5f, 0}, {kEnemiesSize.x - 40, 20}, {0, 12});
  Panel(barBack.gameObject(), {0.02f, 0.02f, 0.05f, 0.8f}).SetRaycastTarget(false);
  GameObject& fill = world.CreateObject("EnemiesFill", &barBack.transform());
  fill.AddComponent<RectTransform>().StretchToParent();
  auto& image = Panel(fill, {0.98f, 0.78f, 0.2f, 1});
  image.SetType(engine::Image::Type::Filled);
  image.SetFillMethod(engine::Image::FillMethod::Horizontal);
  image.SetRaycastTarget(false);
  view.fillImage = image;
  hud.enemiesView = rect.gameObject();
}

// A heart from a square turned on its corner and two circles on its upper edges, in a box of `size`.
void Heart(engine::World& world, engine::Transform& parent, float size, Color color) {
  const float side = size / 1.707f;
  const float lift = side * 0.0732f;  // centres the shape's height in the box
  auto& point = UiParts::Centred(world, "HeartPoint", parent, {0.5f, 0.5f}, {side, side}, {0, -lift});
  point.transform().SetLocalEulerAngles({0, 0, 45});
  UiParts::Decoration(point.gameObject(), color);
  const float offset = side * 0.3536f;
  for (float x : {-offset, offset}) {
    auto& lobe = UiParts::Centred(world, "HeartLobe", parent, {0.5f, 0.5f}, {side, side}, {x, offset - lift});
    UiParts::Decoration(lobe.gameObject(), color, "circle");
  }
}

void BuildStartButton(engine::World& world, engine::Transform& canvas, Hud& hud, HudLayout& layout) {
  auto& rect = Element(world, "StartButton", canvas, kStartTall.anchor, {660, 170}, kStartTall.position);
  layout.Add(rect, kStartTall, kStartWide);
  Panel(rect.gameObject(), {0.96f, 0.55f, 0.16f, 1}, "rounded");
  auto& button = rect.gameObject().AddComponent<engine::Button>();
  auto& start = rect.gameObject().AddComponent<StartOnClick>();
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
  buttonObject.AddComponent<RectTransform>().StretchToParent();
  Panel(buttonObject, {0.05f, 0.05f, 0.2f, 0.35f});
  game.button = buttonObject.AddComponent<engine::Button>();
  auto& hint = Element(world, "TapHint", overlay.transform(), {0.5f, 0.62f}, {700, 140}, {0, 0});
  Quorvel::Tessel::LocalizedText::Bind(
      Label(world, hint.transform(), "TAP TAP TAP!", 90, TextAnchor::MiddleCenter, {1, 0.9f, 0.3f, 1}),
      "hud_tap_tap");
  auto& finger = Element(world, "Finger", overlay.transform(), {0.5f, 0.4f}, {150, 150}, {0, 0});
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
  canvas.SetMatchWidthOrHeight(0.5f);
  hud.canvas = root.transform();
  auto& layout = root.AddComponent<HudLayout>();
  hud.layout = layout;

  BuildJoystick(world, root.transform(), hud);
  BuildEnemyCounter(world, root.transform(), hud, layout);
  if (levelRoad) hud.levelRoad = LevelRoadBuilder::Build(world, root.transform(), &layout);
  BuildStartButton(world, root.transform(), hud, layout);
  hud.uiCenter = ScreenCentre(world, root.transform());
  BuildTapMiniGame(world, root.transform(), hud);
  hud.levelEnd = LevelEndBuilder::Build(world, root.transform());
  // Above the finish screen, so the coins of the reward are seen landing on it.
  hud.coinCounter = CoinCounter(world, root.transform());
  return hud;
}

CurrencyViewer& HudBuilder::CoinCounter(engine::World& world, engine::Transform& parent) {
  auto& rect = Element(world, "CoinCounter", parent, kCoins.anchor, kCoinsSize, kCoins.position);
  auto& viewer = rect.gameObject().AddComponent<CurrencyViewer>();
  rect.gameObject().AddComponent<CoinCounterBump>();
  auto& icon = Element(world, "CoinIcon", rect.transform(), {1, 0.5f}, {72, 72}, {0, 0});
  Panel(icon.gameObject(), {1, 0.82f, 0.15f, 1}, "coin").SetRaycastTarget(false);
  GameObject& amount = world.CreateObject("CoinAmount", &rect.transform());
  auto& amountRect = amount.AddComponent<RectTransform>();
  amountRect.StretchToParent();
  amountRect.SetSizeDelta({-90, 0});
  amountRect.SetPivot({0, 0.5f});
  auto& text = amount.AddComponent<engine::Text>();
  text.SetFontSize(54);
  text.SetBold(true);
  text.SetAlignment(TextAnchor::MiddleRight);
  viewer.coinsText = text;
  viewer.coinImage = icon.transform();
  return viewer;
}

HealthView& HudBuilder::HealthBar(engine::World& world, engine::Transform& canvas) {
  auto& rect = Element(world, "HealthBar", canvas, kHealthTall.anchor, kHealthSize, kHealthTall.position);
  if (auto* layout = canvas.gameObject().GetComponent<HudLayout>())
    layout->Add(rect, kHealthTall, kHealthWide);
  // A framed bar with a heart at its left, so it reads as the creature's own health.
  Panel(rect.gameObject(), kFrame, "rounded").SetRaycastTarget(false);
  auto& trough =
      Element(world, "HealthTrough", rect.transform(), {1, 0.5f}, {kHealthSize.x - 96, 34}, {-16, 0});
  Panel(trough.gameObject(), {0.25f, 0.04f, 0.06f, 1}).SetRaycastTarget(false);
  GameObject& fillObject = world.CreateObject("HealthFill", &trough.transform());
  fillObject.AddComponent<RectTransform>().StretchToParent();
  auto& fill = Panel(fillObject, kHealthRed);
  fill.SetType(engine::Image::Type::Filled);
  fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
  fill.SetRaycastTarget(false);
  auto& icon = Element(world, "HealthIcon", rect.transform(), {0, 0.5f}, {70, 70}, {8, 0});
  Heart(world, icon.transform(), 64, kHealthRed);
  auto& view = rect.gameObject().AddComponent<HealthView>();
  view.fillImage = fill;
  return view;
}

EatJuice& HudBuilder::EatEffects(engine::World& world, const Hud& hud, engine::Transform& mouth,
                                 TentaclesManager& tentacles) {
  engine::ParticleSettings puff;
  puff.duration = 0.2f;
  puff.looping = false;
  puff.playOnAwake = false;
  puff.emissionRate = 0;
  puff.burstCount = 18;
  puff.lifetime = 0.45f;
  puff.startSpeed = 3.5f;
  puff.startSize = 0.22f;
  puff.startColor = {1, 0.95f, 0.6f, 1};
  puff.endColor = {1, 0.5f, 0.3f, 0};
  puff.gravity = 4;
  puff.shapeRadius = 0.3f;
  GameObject& effect = world.CreateObject("EatBurst", &mouth);
  auto& burst = effect.AddComponent<ParticleEmitter>();
  burst.particle = effect.AddComponent<engine::ParticleSystem>(puff);

  GameObject& holder = world.CreateObject("EatPopups", hud.canvas.get());
  holder.AddComponent<RectTransform>().StretchToParent();
  auto& juice = holder.AddComponent<game::EatJuice>();
  juice.mouth = mouth;
  juice.tentacles = tentacles;
  juice.burst = burst;
  for (int i = 0; i < kEatPopups; ++i) {
    auto& popup = UiParts::Centred(world, "EatPopup", holder.transform(), {0.5f, 0.5f}, {200, 90});
    juice.popups.emplace_back(
        Label(world, popup.transform(), "+1", 64, TextAnchor::MiddleCenter, {1, 0.88f, 0.25f, 1}));
  }
  return juice;
}

engine::Transform& HudBuilder::ScreenCentre(engine::World& world, engine::Transform& parent) {
  return Element(world, "ScreenCentre", parent, {0.5f, 0.5f}, {10, 10}, {0, 0}).transform();
}

engine::Template HudBuilder::CoinTemplate() {
  return engine::Template("CoinUI", [](GameObject& root) {
    auto& rect = root.AddComponent<RectTransform>();
    rect.SetSizeDelta({64, 64});
    auto& image = root.AddComponent<engine::Image>();
    image.SetColor({1, 0.82f, 0.15f, 1});
    image.SetSprite("coin");
    image.SetRaycastTarget(false);
  });
}

}  // namespace game

// HudBuilder: the UI of a level scene, on one canvas, from the bottom up: the joystick area, the enemy
// counter, the level number and road (LevelRoadBuilder), the start button, the screen centre coin flights
// start from, the tap mini-game overlay, the finish screen (LevelEndBuilder) and the coin counter with its
// icon on top (it bumps as coins land); and the "CoinUI" coin template. The play displays keep to the
// top edge through the canvas's HudLayout, so the middle of the screen stays free on tall and wide screens.
// The creature rig adds its health bar to the same canvas (HealthBar), and the level scene the "+1" pops
// and the burst of every eat (EatEffects). LevelServices calls it; scenes without a HUD take the coin
// counter and the screen centre alone.
#pragma once

#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "game/scenes/level_end_builder.h"
#include "game/scenes/level_road_builder.h"

namespace engine {
class Button;
class Joystick;
class Transform;
class World;
}  // namespace engine

namespace game {

class CurrencyViewer;
class EatJuice;
class EnemiesLeftView;
class HealthView;
class HudLayout;
class TapMiniGame;
class TentaclesManager;

struct Hud {
  engine::Ref<engine::Transform> canvas;
  /// Places the play displays for a tall or a wide screen.
  engine::Ref<HudLayout> layout;
  engine::Ref<engine::Joystick> joystick;
  engine::Ref<engine::GameObject> enemiesView;
  engine::Ref<engine::GameObject> startButton;
  engine::Ref<engine::Transform> uiCenter;
  engine::Ref<CurrencyViewer> coinCounter;
  engine::Ref<TapMiniGame> tapMiniGame;
  /// The level number and road; empty without them.
  LevelRoad levelRoad;
  /// The finish screen over everything else but the coin counter.
  LevelEndScreen levelEnd;
};

class HudBuilder {
 public:
  /// Builds the canvas and its elements, and the scene's CurrencyViewer on the coin counter; the level
  /// road too when asked (it needs the scene's LevelManager).
  static Hud Build(engine::World& world, bool levelRoad);
  /// The coin counter in the top right corner of `parent`: the scene's CurrencyViewer with its amount and
  /// its coin icon, where coin flights land.
  static CurrencyViewer& CoinCounter(engine::World& world, engine::Transform& parent);
  /// The framed health bar with its heart icon, on the HUD canvas `canvas` and in its layout.
  static HealthView& HealthBar(engine::World& world, engine::Transform& canvas);
  /// The "+1" pops and the particle burst of every eat, at `mouth`.
  static EatJuice& EatEffects(engine::World& world, const Hud& hud, engine::Transform& mouth,
                              TentaclesManager& tentacles);
  /// A small element at the centre of `parent`, where bursts of coins start.
  static engine::Transform& ScreenCentre(engine::World& world, engine::Transform& parent);
  /// The flying coin: a small coin image, pooled under its name "CoinUI".
  static engine::Template CoinTemplate();
};

}  // namespace game

// HudBuilder: the in-play UI of a level scene, on one canvas: the joystick area (below everything else),
// the enemy counter, the coin counter with its icon, the start button, the tap mini-game overlay, the
// screen centre coin flights start from, and the "CoinUI" coin template. The creature rig adds its
// health bar to the same canvas. LevelServices calls it; scenes without a HUD take the coin counter and
// the screen centre alone.
#pragma once

#include "engine/core/ref.h"
#include "engine/core/template.h"

namespace engine {
class Button;
class Joystick;
class Transform;
class World;
}  // namespace engine

namespace game {

class CurrencyViewer;
class EnemiesLeftView;
class TapMiniGame;
class TryEndPrompt;

struct Hud {
  engine::Ref<engine::Transform> canvas;
  engine::Ref<engine::Joystick> joystick;
  engine::Ref<engine::GameObject> enemiesView;
  engine::Ref<engine::GameObject> startButton;
  engine::Ref<engine::Transform> uiCenter;
  engine::Ref<CurrencyViewer> coinCounter;
  engine::Ref<TapMiniGame> tapMiniGame;
  engine::Ref<TryEndPrompt> tryEndPrompt;
};

class HudBuilder {
 public:
  /// Builds the canvas and its elements, and the scene's CurrencyViewer on the coin counter.
  static Hud Build(engine::World& world);
  /// The coin counter in the top right corner of `parent`: the scene's CurrencyViewer with its amount and
  /// its coin icon, where coin flights land.
  static CurrencyViewer& CoinCounter(engine::World& world, engine::Transform& parent);
  /// A small element at the centre of `parent`, where bursts of coins start.
  static engine::Transform& ScreenCentre(engine::World& world, engine::Transform& parent);
  /// The flying coin: a small coin image, pooled under its name "CoinUI".
  static engine::Template CoinTemplate();
};

}  // namespace game

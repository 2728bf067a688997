// UpgradeScreen: the pre-play screen's economy: the scene's GameConstants and PlayerProgress (with the
// content's price tables), the creature's PlayerUpgrade with its particles, the row of four upgrade
// buttons with their selector, and the skin shop (its open button, its panel of one slot per look). The
// screen hider slides and hides them. The level scene builds it in one call, after the HUD, the creature
// and the hider.
//
//   UpgradeScreen screen = UpgradeScreen::Build(world, content.upgrades, content.skins, hud, rig, hider);
//   screen.buttons[0]->Upgrade(CurrencyType::Coin);
#pragma once

#include <array>

#include "engine/core/ref.h"
#include "game/shared/progression_data.h"
#include "game/shared/skin_progression.h"

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace game {

class CreatureRig;
class GameConstants;
class PlayerProgress;
class PlayerUpgrade;
class SkinButton;
class SkinShop;
class UIElementsHider;
class UpgradeButton;
class UpgradeSelector;
struct Hud;

class UpgradeScreen {
 public:
  engine::Ref<GameConstants> constants;
  engine::Ref<PlayerProgress> progress;
  engine::Ref<PlayerUpgrade> upgrade;
  engine::Ref<UpgradeSelector> selector;
  /// HP, EatTime, Count, Size.
  std::array<engine::Ref<UpgradeButton>, 4> buttons;
  engine::Ref<SkinShop> skinShop;

  /// `hud.canvas` must be set; the hider gets the two holders and the shop.
  static UpgradeScreen Build(engine::World& world, const ProgressionData& upgrades,
                             const SkinProgression& skins, const Hud& hud, const CreatureRig& rig,
                             UIElementsHider& hider);

 private:
  void BuildUpgradeButtons(engine::World& world, engine::Transform& canvas, UIElementsHider& hider);
  void BuildSkinShop(engine::World& world, engine::Transform& canvas, const CreatureRig& rig,
                     UIElementsHider& hider);
  void BuildPlayerUpgrade(engine::World& world, const CreatureRig& rig);
};

}  // namespace game

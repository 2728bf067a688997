// ItemShopper: how the built-in player uses the item shop on the pre-play screen, after the upgrades and
// looks (UpgradeShopper) are done, through the buttons a person would tap, one tap a moment apart. Each
// visit it makes at most kVisitsPerScene trips into the shop; one trip does one thing, first that applies:
//   - equips an owned item of a group that has nothing equipped;
//   - buys the cheapest offered coin item it can pay for while keeping as many coins again for upgrades;
//   - watches one video toward an offered video item (one per scene, like the upgrades' video; none before
//     the first level, which a new player plays at once).
// Rule None never opens the shop. It reads the screen's state alone and draws no random numbers.
#pragma once

#include <string>

#include "engine/core/ref.h"
#include "game/autoplay/upgrade_shopper.h"

namespace engine {
class Component;
class World;
}  // namespace engine

namespace game {

class ExampleShopTab;
class ShopItemButton;
class ShopViewer;

class ItemShopper {
 public:
  static constexpr double kTapInterval = 0.4;
  static constexpr int kVisitsPerScene = 3;

  explicit ItemShopper(SpendRule rule = SpendRule::Balanced) : rule_(rule) {}

  void EnterScene();
  /// One look and a tap when due; false once there is nothing more to do (the try may start).
  bool Tick(engine::World& world);

 private:
  enum class Step { Decide, OpenTab, ClickCell, Act, Close };
  enum class Action { Equip, BuyForCoins, BuyForVideo };

  bool Decide(engine::World& world);
  void Tap(engine::World& world, const engine::Component& element);

  SpendRule rule_;
  Step step_ = Step::Decide;
  Action action_ = Action::Equip;
  engine::Ref<ShopViewer> viewer_;
  engine::Ref<ExampleShopTab> tab_;
  engine::Ref<ShopItemButton> cell_;
  int visits_ = 0;
  bool videoTaken_ = false;
  bool done_ = false;
  double nextTap_ = 0;
};

}  // namespace game

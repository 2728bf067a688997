// The pre-play screen as the level scene builds it, around the real creature: the level services with
// their HUD, the creature rig, the screen hider (the level services' advert helper pays at once, or never: no
// publisher SDK) and the upgrade screen over small price tables. `before` runs first in the build (stored
// levels, coins, unlocks are read as the scene wakes). Two frames pass, so the upgrades are applied.
#pragma once

#include <functional>
#include <string>

#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/testing/test_world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/ads_switch.h"
#include "game/creature/camera_movement.h"
#include "game/creature/health.h"
#include "game/creature/player_movement.h"
#include "game/creature/player_skin_changer.h"
#include "game/creature/skin.h"
#include "game/creature/tentacle.h"
#include "game/creature/tentacles_manager.h"
#include "game/economy/player_wallet.h"
#include "game/economy/skin_shop/skin_button.h"
#include "game/economy/skin_shop/skin_shop.h"
#include "game/economy/upgrades/game_constants.h"
#include "game/economy/upgrades/player_upgrade.h"
#include "game/economy/upgrades/upgrade_button.h"
#include "game/framework/observer.h"
#include "game/scenes/creature_rig.h"
#include "game/scenes/level_services.h"
#include "game/scenes/upgrade_screen.h"
#include "game/ui/hud/ui_elements_hider.h"

namespace game::testing {

/// Four levels per track at 10, 20, 30 coins; Pink for 50 coins, Steampunk for a video, Monster for 80.
inline ProgressionData SmallTables() {
  ProgressionData data;
  for (auto* track : {&data.healthUpgradeProgression, &data.eatTimeUpgradeProgression,
                      &data.tentaclesCountUpgradeProgression, &data.sizeUpgradeProgression})
    *track = {{0}, {10}, {20}, {30}};
  return data;
}

inline SkinProgression SmallSkins() {
  return {{{SkinType::Default, "circle", 0, false},
           {SkinType::Pink, "circle", 50, false},
           {SkinType::Steampunk, "circle", 0, true},
           {SkinType::Monster, "circle", 80, false}}};
}

struct UpgradeSceneOptions {
  std::function<void()> before;
  /// The advert helper pays every rewarded request at once; otherwise no video ever pays.
  bool videosPay = true;
  ProgressionData upgrades = SmallTables();
  SkinProgression skins = SmallSkins();
  engine::testing::TestWorldOptions world;
};

class UpgradeScene {
 public:
  explicit UpgradeScene(UpgradeSceneOptions options = {})
      : test(
            [this, options](engine::World& world) {
              if (options.before) options.before();
              // Adverts off: the helper pays rewarded requests at once. On, without the publisher SDK, never.
              world.System<AdsSwitch>().on = !options.videosPay;
              LevelServicesOptions services;
              services.hud = true;
              hud = LevelServices::Build(world, services).hud;
              rig = CreatureRig::Build(world, {}, hud.joystick.get(), hud.canvas.get());
              auto& screenHider = world.CreateObject("UIElementsHider").AddComponent<UIElementsHider>();
              screenHider.startButton = hud.startButton;
              hider = screenHider;
              screen = UpgradeScreen::Build(world, options.upgrades, options.skins, hud, rig, screenHider);
            },
            options.world) {
    test.Step(2);
  }

  Observer& hub() { return Observer::Instance(); }
  Templates::PlayerWallet& wallet() { return Templates::PlayerWallet::Instance(); }
  int Coins() { return wallet().GetCurrencyCurrentValue("Coin"); }
  void SetCoins(int coins) { wallet().ChangeCurrency("Coin", coins - Coins()); }
  int Stored(UpgradeType type) { return engine::PlayerPrefs::GetInt(ToString(type), 0); }

  UpgradeButton& button(UpgradeType type) { return *screen.buttons.at(static_cast<size_t>(type)); }
  /// A click as the player makes it: only while the button is interactable.
  bool Click(UpgradeType type) { return button(type).button->Click(); }
  std::string LevelText(UpgradeType type) { return button(type).levelText->text(); }
  /// "max", "coins" or "video": the state the button shows.
  std::string State(UpgradeType type) {
    UpgradeButton& b = button(type);
    if (!b.button->interactable()) return "max";
    return b.freeText->activeSelf() ? "video" : "coins";
  }

  SkinButton& slot(SkinType type) { return *screen.skinShop->skinButtons.at(static_cast<size_t>(type)); }
  /// Opens the shop when it is closed, then clicks the slot.
  bool ClickSlot(SkinType type) {
    if (!screen.skinShop->shopOpened) screen.skinShop->OpenShop();
    return slot(type).button->Click();
  }

  Skin& skin() { return rig.skinChanger->CurrentSkin(); }
  engine::Transform& head() { return *skin().HeadTransform(); }
  /// Every head tween at its end.
  void SettleHead() { engine::Tweens::Complete(head()); }
  int ActiveTentacles() {
    int active = 0;
    for (const auto& t : skin().tentacles)
      active += t->gameObject().activeSelf() ? 1 : 0;
    return active;
  }

  Hud hud;
  CreatureRig rig;
  engine::Ref<UIElementsHider> hider;
  UpgradeScreen screen;
  engine::testing::TestWorld test;
};

}  // namespace game::testing

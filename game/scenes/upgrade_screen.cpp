/*
 * Builds an economy object, the upgrade cards, the skin shop and the upgrade component on the
 * creature. All of it is made inside one World::Construct call, and the steps hand results on: the
 * cards' selector is stored on the screen and then given to the creature's PlayerUpgrade, so the
 * cards must be built first. The canvas comes from the HUD and the creature's parts from the rig.
 * Along the way the builders record their holders on the hider, which connects the screen to it.
 */
#include "game/scenes/upgrade_screen.h"

#include <string>

#include "engine/core/world.h"
#include "engine/effects/particle_system.h"
#include "engine/graphics/skinned_mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/creature/skin.h"
#include "game/economy/skin_shop/skin_button.h"
#include "game/economy/skin_shop/skin_shop.h"
#include "game/economy/upgrades/game_constants.h"
#include "game/economy/upgrades/player_progress.h"
#include "game/economy/upgrades/player_upgrade.h"
#include "game/economy/upgrades/upgrade_button.h"
#include "game/economy/upgrades/upgrade_selector.h"
#include "game/publisher_sdk/localized_text.h"
#include "game/scenes/creature_rig.h"
#include "game/scenes/hud_builder.h"
#include "game/scenes/ui_parts.h"
#include "game/shared/particle_emitter.h"
#include "game/ui/hud/fit_to_screen.h"
#include "game/ui/hud/hud_layout.h"
#include "game/ui/hud/ui_elements_hider.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vec2;
using engine::Vec3;
using Quorvel::Tessel::LocalizedText;

const Color kInk{0.12f, 0.14f, 0.3f, 1};
const Color kCoinColor{1, 0.82f, 0.15f, 1};
const Color kVideoColor{0.3f, 0.78f, 0.35f, 1};
// This order is the order of the cards from left to right, and of the entries in `buttons` and in
// the selector.
constexpr UpgradeType kTracks[] = {UpgradeType::HP, UpgradeType::EatTime, UpgradeType::Count,
                                   UpgradeType::Size};
constexpr Vec3 kEffectOffset{0, 1.2f, 0};
// The upgrade cards above the start button on a tall screen; on a wide one at the bottom left, beside it,
// off the creature in the middle.
constexpr HudLayout::Placement kCardsTall{{0.5f, 0}, {0, 520}};
constexpr HudLayout::Placement kCardsWide{{0, 0}, {60, 190}};
// The strip along the bottom that the advert banner takes (canvas units).

// A price: the amount beside a coin; the coin goes and comes with the amount.
engine::Text& Price(engine::World& world, engine::Transform& parent, Vec2 anchor, Color color) {
  auto& rect = UiParts::Element(world, "Cost", parent, anchor, {200, 70}, {0, 0});
  auto& amount = rect.gameObject().AddComponent<engine::Text>();
  amount.SetFontSize(50);
  amount.SetBold(true);
  amount.SetAlignment(TextAnchor::MiddleCenter);
  amount.SetColor(color);
  auto& coin = UiParts::Element(world, "CostCoin", rect.transform(), {0, 0.5f}, {56, 56}, {-10, 0});
  // The coin is no raycast target, so the pointer goes through to what lies under it.
  UiParts::Panel(coin.gameObject(), kCoinColor, "coin").SetRaycastTarget(false);
  return amount;
}

// The marker of a purchase paid with a rewarded video: a green pill reading "FREE" over "AD".
GameObject& VideoMarker(engine::World& world, engine::Transform& parent, Vec2 anchor) {
  auto& rect = UiParts::Element(world, "Free", parent, anchor, {190, 80}, {0, 0});
  UiParts::Panel(rect.gameObject(), kVideoColor, "rounded").SetRaycastTarget(false);
  LocalizedText::Bind(UiParts::Label(world, rect.transform(), "FREE  AD", 40, TextAnchor::MiddleCenter),
                      "upgrade_free_ad");
  return rect.gameObject();
}

}  // namespace

// Needs a HUD with a canvas and a rig with a root, as both are dereferenced without a check. The
// hider must already exist; its holder references are filled during this call.
UpgradeScreen UpgradeScreen::Build(engine::World& world, const ProgressionData& upgrades,
                                   const SkinProgression& skins, const Hud& hud, const CreatureRig& rig,
                                   UIElementsHider& hider) {
  UpgradeScreen screen;
  // Wired completely before anything wakes: the buttons read their texts and tables in Awake.
  world.Construct([&] {
    GameObject& economy = world.CreateObject("Economy");
    screen.constants = economy.AddComponent<GameConstants>();
    auto& playerProgress = economy.AddComponent<PlayerProgress>();
    playerProgress.progressionData = upgrades;
    playerProgress.skinProgression = skins;
    screen.progress = playerProgress;
    screen.BuildUpgradeButtons(world, *hud.canvas, hider);
    screen.BuildSkinShop(world, *hud.canvas, rig, hider);
    screen.BuildPlayerUpgrade(world, rig);
  });
  return screen;
}

void UpgradeScreen::BuildUpgradeButtons(engine::World& world, engine::Transform& canvas,
                                        UIElementsHider& hider) {
  auto& holder =
      UiParts::Element(world, "UpgradeButtons", canvas, kCardsTall.anchor, {1040, 300}, kCardsTall.position);
  // The wide placement takes part only when the canvas has a HudLayout; without one the cards stay
  // at the tall placement set above.
  if (auto* layout = canvas.gameObject().GetComponent<HudLayout>())
    layout->Add(holder, kCardsTall, kCardsWide);
  auto& upgradeSelector = holder.gameObject().AddComponent<UpgradeSelector>();
  for (size_t i = 0; i < std::size(kTracks); ++i) {
    const std::string name(ToString(kTracks[i]));
    // Centres four cards on the holder's middle: i = 0, 1, 2, 3 give -390, -130, 130, 390. Cards
    // 245 wide leave gaps of 15 and reach 512.5 to each side, inside the holder's 520. Another
    // track needs a new midpoint in place of 1.5 and a wider holder.
    float x = (static_cast<float>(i) - 1.5f) * 260;
    auto& rect =
        UiParts::Element(world, name + "Upgrade", holder.transform(), {0.5f, 0.5f}, {245, 290}, {x, 0});
    UiParts::Panel(rect.gameObject(), Color::White(), "rounded");
    rect.gameObject().AddComponent<engine::Button>();
    // The track's name comes first: the button writes it into its first text.
    auto& title = UiParts::Element(world, "Name", rect.transform(), {0.5f, 1}, {240, 70}, {0, -14});
    UiParts::Label(world, title.transform(), name, 44, TextAnchor::MiddleCenter, kInk);
    auto& level = UiParts::Element(world, "Level", rect.transform(), {0.5f, 0.55f}, {240, 60}, {0, 0});
    auto& button = rect.gameObject().AddComponent<UpgradeButton>();
    button.upgradeType = kTracks[i];
    button.levelText = UiParts::Label(world, level.transform(), "", 40, TextAnchor::MiddleCenter, kInk);
    button.costText = Price(world, rect.transform(), {0.55f, 0.18f}, kInk);
    // Shares the price's spot at 0.18 of the card's height, so the two would cover each other if
    // both were active.
    button.freeText = VideoMarker(world, rect.transform(), {0.5f, 0.18f});
    // The index is the track's position in kTracks, not its enum value, so `buttons` needs a place
    // for each entry of that table.
    buttons[i] = button;
    upgradeSelector.buttons.emplace_back(button);
  }
  selector = upgradeSelector;
  hider.upgradeButtonsHolder = holder.transform();
}

void UpgradeScreen::BuildSkinShop(engine::World& world, engine::Transform& canvas, const CreatureRig& rig,
                                  UIElementsHider& hider) {
  // Root of the whole shop, open button included, so hiding it takes away both the panel and the
  // way to open it.
  GameObject& root = world.CreateObject("SkinShop", &canvas);
  root.AddComponent<RectTransform>().StretchToParent();
  auto& shop = root.AddComponent<SkinShop>();
  shop.skinChanger = rig.skinChanger;

  // The panel first, so the open button stays above it and closes it again.
  GameObject& panel = world.CreateObject("SkinShopPanel", &root.transform());
  panel.AddComponent<RectTransform>().StretchToParent();
  // Laid out for the tall reference screen; a wide one shows it whole above the advert banner.
  GameObject& box = world.CreateObject("SkinShopFit", &panel.transform());
  box.AddComponent<RectTransform>();
  auto& fit = box.AddComponent<FitToScreen>();
  fit.column = FitToScreen::Column::Middle;
  // The span the holder covers on the 1920-high reference screen: its centre is at 960 + 80 = 1040
  // and it is 1000 high, so it runs from 540 to 1540. Change these two values together with the
  // holder's size or offset.
  fit.usedBottom = 540;
  fit.usedTop = 1540;
  fit.bottomMargin = FitToScreen::kBannerStrip;
  fit.Place();
  auto& holder = UiParts::Element(world, "SkinButtons", box.transform(), {0.5f, 0.5f}, {900, 1000}, {0, 80});
  UiParts::Panel(holder.gameObject(), {0.1f, 0.1f, 0.2f, 0.85f}, "rounded");
  auto& heading = UiParts::Element(world, "SkinsTitle", holder.transform(), {0.5f, 1}, {800, 110}, {0, -20});
  LocalizedText::Bind(
      UiParts::Label(world, heading.transform(), "SKINS", 70, TextAnchor::MiddleCenter, {1, 0.85f, 0.3f, 1}),
      "skins_title");
  // Each index is cast to a SkinType, so the enum must count up from 0 without gaps, and rig.skins
  // must keep the same order for the icon colours to match.
  for (int i = 0; i < kSkinTypeCount; ++i) {
    auto type = static_cast<SkinType>(i);
    const std::string name(ToString(type));
    // A two by two grid: indices 0 to 3 land at (-210, 160), (210, 160), (-210, -260) and (210,
    // -260). The shift of 50 down keeps the upper slots' tops, at 350, below the heading's lower
    // edge at 370. There are only four places: index 4 would land on index 2.
    Vec2 at{(i % 2 == 0 ? -1.0f : 1.0f) * 210, (i < 2 ? 1.0f : -1.0f) * 210 - 50};
    auto& rect = UiParts::Element(world, "Skin" + name, holder.transform(), {0.5f, 0.5f}, {380, 380}, at);
    UiParts::Panel(rect.gameObject(), {0.22f, 0.24f, 0.4f, 1}, "rounded");
    auto& slot = rect.gameObject().AddComponent<SkinButton>();
    slot.button = rect.gameObject().AddComponent<engine::Button>();
    auto& icon = UiParts::Element(world, "Icon", rect.transform(), {0.5f, 0.62f}, {190, 190}, {0, 0});
    // The icon shows the look's body colour, as the rig built it.
    const Skin* look =
        static_cast<size_t>(i) < rig.skins.size() ? rig.skins[static_cast<size_t>(i)].get() : nullptr;
    // White is used when the rig has no skin at this index or the skin has no renderer.
    const Color body = look && look->renderer ? look->renderer->material().color : Color::White();
    slot.skinImage = UiParts::Panel(icon.gameObject(), body, "circle");
    slot.skinImage->SetRaycastTarget(false);
    // The price, the video marker and the owned label lie at the same height of the slot and would
    // overlap if shown together, so the slot gets a reference to each.
    slot.priceText = Price(world, rect.transform(), {0.55f, 0.14f}, Color::White());
    slot.rewarded = VideoMarker(world, rect.transform(), {0.5f, 0.14f});
    auto& owned = UiParts::Element(world, "Owned", rect.transform(), {0.5f, 0.14f}, {300, 70}, {0, 0});
    LocalizedText::Bind(
        UiParts::Label(world, owned.transform(), "OWNED", 42, TextAnchor::MiddleCenter, {0.6f, 1, 0.6f, 1}),
        "skins_owned");
    slot.unlocked = owned.gameObject();
    auto& worn = UiParts::Element(world, "Worn", rect.transform(), {0.5f, 1}, {260, 56}, {0, -8});
    UiParts::Panel(worn.gameObject(), {1, 0.82f, 0.15f, 1}, "rounded").SetRaycastTarget(false);
    LocalizedText::Bind(UiParts::Label(world, worn.transform(), "WORN", 36, TextAnchor::MiddleCenter, kInk),
                        "skins_worn");
    slot.worn = worn.gameObject();
    // The list follows the enum's order: entry i is the slot of SkinType i.
    shop.skinButtons.emplace_back(slot);
  }
  auto& close = UiParts::Element(world, "SkinShopClose", holder.transform(), {1, 1}, {110, 110}, {-15, -15});
  UiParts::Panel(close.gameObject(), {0.85f, 0.3f, 0.3f, 1}, "circle");
  shop.closeButton = close.gameObject().AddComponent<engine::Button>();
  UiParts::Label(world, close.transform(), "X", 60, TextAnchor::MiddleCenter);
  // The container is the panel and not the root: the open button is the panel's sibling, so it
  // stays when the panel is hidden.
  shop.container = panel;

  auto& open = UiParts::Element(world, "SkinShopButton", root.transform(), {1, 1}, {230, 140}, {-20, -170});
  UiParts::Panel(open.gameObject(), {0.55f, 0.35f, 0.85f, 1}, "rounded");
  shop.openButton = open.gameObject().AddComponent<engine::Button>();
  LocalizedText::Bind(UiParts::Label(world, open.transform(), "SKINS", 52, TextAnchor::MiddleCenter),
                      "skins_open");

  skinShop = shop;
  hider.skinButtonsHolder = holder.transform();
  hider.skinShop = root;
}

void UpgradeScreen::BuildPlayerUpgrade(engine::World& world, const CreatureRig& rig) {
  // One burst of 40 sparks instead of a stream: the emission rate is 0, and the effect neither
  // loops nor starts on its own. The colour runs from gold to a green with alpha 0, so the sparks
  // fade out.
  engine::ParticleSettings sparkle;
  sparkle.duration = 0.4f;
  sparkle.looping = false;
  sparkle.playOnAwake = false;
  sparkle.emissionRate = 0;
  sparkle.burstCount = 40;
  sparkle.lifetime = 0.7f;
  sparkle.startSpeed = 4;
  sparkle.startSize = 0.2f;
  sparkle.startColor = {1, 0.9f, 0.3f, 1};
  sparkle.endColor = {0.3f, 1, 0.5f, 0};
  sparkle.shapeRadius = 0.6f;
  // A child of the creature's root, so the effect moves with the creature.
  GameObject& effect = world.CreateObject("UpgradeParticles", &rig.root->transform());
  effect.transform().SetLocalPosition(kEffectOffset);
  auto& emitter = effect.AddComponent<ParticleEmitter>();
  emitter.particle = effect.AddComponent<engine::ParticleSystem>(sparkle);
  // The same offset as the effect's local position above, taken from one constant so that the two
  // cannot drift apart.
  emitter.startLocalPosition = kEffectOffset;

  auto& playerUpgrade = rig.root->AddComponent<PlayerUpgrade>();
  playerUpgrade.tentaclesManager = rig.tentacles;
  playerUpgrade.upgradeParticles = emitter;
  playerUpgrade.upgradeSelector = selector;
  playerUpgrade.skinChanger = rig.skinChanger;
  playerUpgrade.health = rig.health;
  playerUpgrade.movement = rig.movement;
  playerUpgrade.cameraMovement = rig.cameraMovement;
  upgrade = playerUpgrade;
}

}  // namespace game

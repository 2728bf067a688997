// UpgradeButton: one upgrade track on the pre-play screen. It shows the track's next level and its coin
// price and buys that level for coins, or for a rewarded video once the player cannot pay or has paid
// coins twice on this button in this scene:
//
//   state                 interactable  colour          texts                      a click
//   max level             no            0.5 grey, 0.5   "Max", no cost, no marker  nothing
//   active for coins      yes           white           "Level " + (L + 1), cost   Upgrade(Coin)
//   free (video)          yes           white           "Level " + (L + 1), marker ShowAds
//
// (L is the stored level.) Every coin change before the try starts re-evaluates the button, and the button
// hides itself when the try starts. A coin purchase is charged only while the coins are held, and nothing
// is bought past the table's last level.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/events/event.h"
#include "game/shared/currency_type.h"
#include "game/shared/upgrade_progression_step.h"
#include "game/shared/upgrade_type.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class UpgradeButton : public engine::Component {
 public:
  static constexpr const char* kMaxText = "Max";
  static constexpr int kCoinPurchasesPerVisit = 2;

  UpgradeType upgradeType = UpgradeType::HP;
  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::Text> costText;
  /// The marker shown while the next level is offered for a video.
  engine::Ref<engine::GameObject> freeText;
  bool alreadyUpgradedForCoinsTwice = false;
  engine::Ref<engine::Button> button;
  int nextUpgradeCost = 0;
  int coinUpgradeCount = 0;

  /// Raised after each purchase.
  engine::Event<UpgradeType, Templates::CurrencyType> OnUpgrade;

  /// Reads the stored level and the price of the next one.
  void Init();
  /// Texts and state from the stored level and the coins held.
  void UpdateButton();
  bool IsMaxLevel(int currentLevel) const;
  const std::vector<UpgradeProgressionStep>& UpgradeProgression() const;
  bool EnoughMoney(int value) const;

  void SetButtonIsMaxLevel();
  void SetButtonActiveMoney();
  void SetButtonAsFree();
  void SetButtonInactive();

  /// Asks for a rewarded video; a watched one buys the next level.
  void ShowAds();
  /// Buys one level, paid in `currencyType`.
  void Upgrade(Templates::CurrencyType currencyType);

 protected:
  void Awake() override;

 private:
  int StoredLevel() const;
  /// The cost of table element `level`, or 0 past the table.
  int CostOf(int level) const;
  /// The one click action, in place of any other.
  void Bind(std::function<void()> action);
  void SetLook(bool interactable, bool showCost, bool showFree);
  void OnCoinsChanged();
};

}  // namespace game

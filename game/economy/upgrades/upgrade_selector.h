// UpgradeSelector: gathers the purchases of the upgrade buttons. Each one plays the button sound, a haptic
// pop (when haptics are on), is handed to the creature (OnUpgrade, which PlayerUpgrade follows) and then
// to the hub (Observer::OnUpgrade, with the currency paid), where analytics picks it up.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/events/event.h"
#include "game/shared/currency_type.h"
#include "game/shared/upgrade_type.h"

namespace game {

class UpgradeButton;

class UpgradeSelector : public engine::Component {
 public:
  std::vector<engine::Ref<UpgradeButton>> buttons;
  /// A level was bought: the creature applies it.
  engine::Event<UpgradeType> OnUpgrade;

  void SendUpgrade(UpgradeType type, Templates::CurrencyType currencyType);

 protected:
  void Start() override;
};

}  // namespace game

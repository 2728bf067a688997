// A debug overlay with two buttons on the immediate-mode GUI: "Clear Progress" deletes every stored key
// (coins, upgrades, skins, items, level, settings all return to their defaults) and "+ 100 Money" adds
// 100 coins.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/gui_style.h"

namespace game {

class PrefsDeleter : public engine::Component {
 public:
  bool initDone = false;
  engine::GuiStyle style;

  void AddMoney();

 protected:
  void OnGUI() override;

 private:
  void InitStyles();
};

}  // namespace game

/*
 * Draws two debug buttons on each GUI pass and acts in the pass where one is pressed, building
 * their shared style on the first pass.
 */
#include "game/economy/prefs_deleter.h"

#include "engine/prefs/player_prefs.h"
#include "engine/ui/debug_gui.h"
#include "game/economy/player_wallet.h"

namespace game {

void PrefsDeleter::InitStyles() {
  style = engine::GuiStyle{};
  style.alignment = engine::TextAnchor::MiddleLeft;
  style.margin = {};
  style.padding = {};
  style.fontSize = 30;
  style.bold = true;
  initDone = true;
}

void PrefsDeleter::OnGUI() {
  if (!initDone) InitStyles();
  if (engine::DebugGui::Button({10, 10, 200, 100}, "Clear Progress", style)) engine::PlayerPrefs::DeleteAll();
  if (engine::DebugGui::Button({400, 10, 200, 100}, "+ 100 Money", style)) AddMoney();
}

void PrefsDeleter::AddMoney() {
  // Going through the wallet raises OnCurrencyChanged, so listeners such as the shop update at
  // once.
  Templates::PlayerWallet::Instance().IncreaseCurrency("Coin", 100);
}

}  // namespace game

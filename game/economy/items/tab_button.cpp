/*
 * Turns a tap into an event that carries the button's tab, and switches the mark of the selected
 * tab.
 */
#include "game/economy/items/tab_button.h"

#include "engine/core/game_object.h"
#include "game/economy/items/shop_tab.h"

namespace game {

void TabButton::Awake() {
  if (button) button->onClick.AddListener(*this, [this] { OnClickedOpenTab.Raise(tabToOpen.get()); });
}

void TabButton::SetSelected(bool value) {
  if (selectedImage) selectedImage->SetActive(value);
}

}  // namespace game

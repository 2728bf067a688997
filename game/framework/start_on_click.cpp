/*
 * Raises the hub's start event while the button is still active, then hides it.
 */
#include "game/framework/start_on_click.h"

#include "game/framework/observer.h"

namespace game {

void StartOnClick::StartGame() {
  if (!gameObject().activeInHierarchy()) return;
  Observer::Instance().OnStartGame.Raise();
  gameObject().SetActive(false);
}

}  // namespace game

#include "game/scenes/try_end_prompt.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/framework/delay_handler.h"
#include "game/framework/observer.h"

namespace game {

void TryEndPrompt::Start() {
  if (panel) panel->SetActive(false);
  Observer& hub = Observer::Instance();
  hub.OnWinLevel.Add(*this, [this] { ShowLater(true); });
  hub.OnLoseLevel.Add(*this, [this] { ShowLater(false); });
  if (button) button->onClick.AddListener(*this, [this] { Continue(); });
}

bool TryEndPrompt::shown() const {
  return panel && panel->activeInHierarchy();
}

void TryEndPrompt::ShowLater(bool won) {
  won_ = won;
  DelayHandler::Instance().DelayedCallCoroutineRealtime(
      showDelay,
      [this] {
        if (title) title->SetText(won_ ? "LEVEL COMPLETE" : "OUT OF HEALTH");
        if (caption) caption->SetText(won_ ? "NEXT LEVEL" : "TRY AGAIN");
        if (panel) panel->SetActive(true);
      },
      *this);
}

void TryEndPrompt::Continue() {
  if (answered_) return;
  answered_ = true;
  Observer& hub = Observer::Instance();
  if (won_) {
    hub.OnLoadNextScene.Raise();
  } else {
    hub.OnRestartScene.Raise();
  }
}

}  // namespace game

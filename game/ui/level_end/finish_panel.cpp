/*
 * Waits hidden for the hub's win or lose event, then fills in and shows the end-of-try screen. The
 * outcome picks the banner and is captured in the callback handed to the multiplier panel, so
 * closing the offer leads to Next or Restart. Both go through MoveOn, which movedOn_ limits to one
 * pass per opening.
 */
#include "game/ui/level_end/finish_panel.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "game/framework/observer.h"
#include "game/publisher_sdk/localized_text.h"
#include "game/ui/hud/ui_elements_hider.h"

namespace game::Templates::UI {

void FinishPanel::Start() {
  if (winBanner) winBanner->SetActive(false);
  if (loseBanner) loseBanner->SetActive(false);
  gameObject().SetActive(false);
  Observer& hub = Observer::Instance();
  hub.OnWinLevel.Add(*this, [this] { OnGameOver(true); });
  hub.OnLoseLevel.Add(*this, [this] { OnGameOver(false); });
}

void FinishPanel::OnGameOver(bool isWon) {
  // The outcome is stored before the object is activated, because FinishStarsOnShow::OnEnable
  // reads opened() and lastGameWon() as the panel is shown.
  opened_ = true;
  lastGameWon_ = isWon;
  movedOn_ = false;
  gameObject().SetActive(true);
  if (winBanner) winBanner->SetActive(isWon);
  if (loseBanner) loseBanner->SetActive(!isWon);
  const int eaten = Observer::Instance().EatenCount();
  if (eatenText) {
    Quorvel::Tessel::LocalizedText::Show(*eatenText, "finish_people_eaten", {std::to_string(eaten)},
                                         "People eaten: " + std::to_string(eaten));
  }
  if (earnedText) earnedText->SetText(std::to_string(eaten));
  if (rewardMultiplierPanel) {
    rewardMultiplierPanel->ShowPanel(eaten, [this, isWon] { isWon ? Next() : Restart(); });
  }
  UIElementsHider::Instance().HideGameUI();
  if (levelProgressBar) levelProgressBar->StartCount();
}

int FinishPanel::Multiplier() const {
  return rewardMultiplierPanel ? rewardMultiplierPanel->CurrentMultiplierValue() : 0;
}

void FinishPanel::Next() {
  MoveOn(true);
}

void FinishPanel::Restart() {
  MoveOn(false);
}

void FinishPanel::MoveOn(bool won) {
  if (movedOn_) return;
  movedOn_ = true;
  Observer& hub = Observer::Instance();
  // The result goes out before the scene event, so listeners have it before a load is requested.
  if (!hub.OnFinishTry.empty()) hub.OnFinishTry.Raise(won, Multiplier());
  if (won) {
    hub.OnLoadNextScene.Raise();
  } else {
    hub.OnRestartScene.Raise();
  }
  gameObject().SetActive(false);
}

engine::Coroutine FinishPanel::AnimateStars(bool isWon) {
  for (const engine::Ref<FinishStar>& star : stars) {
    if (star) star->SetVisible(false);
  }
  const int count = isWon ? WIN_ACTIVE_STARS_COUNT : LOSE_ACTIVE_STARS_COUNT;
  // Both bounds matter: a win with only two stars authored stops at two. An empty slot still takes
  // its 0.6 s turn.
  for (size_t i = 0; i < stars.size() && static_cast<int>(i) < count; ++i) {
    if (stars[i]) stars[i]->SetVisible(true);
    co_await engine::WaitForSeconds{DELAY_BTWN_STARS_SHOW};
  }
}

}  // namespace game::Templates::UI

/*
 * Opens an offer, counts it down in real time and hands one answer to the caller's callbacks.
 * ShowPanel stores the callbacks and clears answered_ before it starts the decline delay and the
 * counter. Taps and the end of the count all go through Answer, which lets only the first one
 * pass.
 */
#include "game/ui/rewarded/rewarded_panel.h"

#include <string>

#include "engine/core/game_object.h"
#include "game/framework/delay_handler.h"

namespace game::Templates::UI {

void RewardedPanel::ShowPanel(std::function<void()> onGetReward, std::function<void()> onDiscardReward) {
  gameObject().SetActive(true);
  _onGetReward = std::move(onGetReward);
  _onDiscardReward = std::move(onDiscardReward);
  answered_ = false;
  if (getRewardButton) {
    // The panel can be opened again without an answer; removing the earlier listener first keeps
    // one tap from being handled twice.
    getRewardButton->onClick.RemoveListener(acceptListener_);
    acceptListener_ = getRewardButton->onClick.AddListener(*this, [this] { OnGetRewardButtonClicked(); });
  }
  TryShowNoThanksButton();
  StartCountTime();
}

void RewardedPanel::TryShowNoThanksButton() {
  if (!showNoThanksButton) return;
  DelayHandler::Instance().DelayedCallCoroutineRealtime(
      showDelay, [this] { ShowNoThanksButton(); }, *this);
}

void RewardedPanel::ShowNoThanksButton() {
  if (!noThanksButton) return;
  noThanksButton->gameObject().SetActive(true);
  noThanksButton->onClick.RemoveListener(declineListener_);
  declineListener_ = noThanksButton->onClick.AddListener(*this, [this] { OnNoThanksButtonClicked(); });
}

void RewardedPanel::StartCountTime() {
  StopCounter();
  if (timerText) timerText->SetText(std::to_string(maxTime));
  // One above maxTime because CountTime steps down before it prints. With 5 and 0 it shows 5, 4,
  // 3, 2, 1, 0 and waits a second after each, so the count ends after six seconds.
  time = maxTime + 1;
  timeCounter = StartCoroutine(CountTime());
}

engine::Coroutine RewardedPanel::CountTime() {
  while (minTime < time) {
    --time;
    if (timerText) timerText->SetText(std::to_string(time));
    co_await engine::WaitForSecondsRealtime{1};
  }
  // Cleared before the callback runs, so a StopCounter() reached from there does not try to stop
  // the coroutine that is calling it.
  timeCounter = 0;
  if (hideOnTimerEnds && !showNoThanksButton) {
    Answer(_onDiscardReward);
    HidePanel();
  }
}

void RewardedPanel::Answer(const std::function<void()>& callback) {
  if (answered_) return;
  // Set before the call, so a callback that leads back here cannot give a second answer. An empty
  // callback uses up the answer too.
  answered_ = true;
  if (callback) callback();
}

void RewardedPanel::OnGetRewardButtonClicked() {
  // Tested here as well as in Answer, because Close() runs first and would act on a late tap.
  if (answered_) return;
  Close();
  Answer(_onGetReward);
  if (getRewardButton) getRewardButton->onClick.RemoveListener(acceptListener_);
}

void RewardedPanel::OnNoThanksButtonClicked() {
  if (answered_) return;
  Close();
  Answer(_onDiscardReward);
  if (noThanksButton) noThanksButton->onClick.RemoveListener(declineListener_);
}

void RewardedPanel::Close() {
  StopCounter();
  HidePanel();
}

void RewardedPanel::StopCounter() {
  if (timeCounter != 0) StopCoroutine(timeCounter);
  timeCounter = 0;
}

void RewardedPanel::HidePanel() {
  gameObject().SetActive(false);
}

}  // namespace game::Templates::UI

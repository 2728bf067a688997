// RewardedPanel: a pop-up offer paid by a rewarded video: an accept button, a count-down from maxTime to
// minTime (one number per second of real time) and, when showNoThanksButton is set, a decline button that
// appears showDelay real seconds after opening. The panel shows no advert itself: the caller's
// onGetReward does. Without a decline button and with hideOnTimerEnds, the end of the count-down declines.
//
//   panel.ShowPanel([this] { WatchForBoost(); }, [this] { Skip(); });
//
// Each opening is answered once: accept, decline or the count-down's decline runs its callback and closes
// the panel, and anything after that (a second tap, a late count-down) does nothing until the next
// ShowPanel. A decline button once shown stays shown for later openings.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/coroutine/coroutine.h"
#include "engine/events/event_handle.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace game::Templates::UI {

class RewardedPanel : public engine::Component {
 public:
  // Authored settings.
  /// First and last number of the count-down. [Limit: minTime <= maxTime]
  int maxTime = 5;
  int minTime = 0;
  /// Decline when the count-down ends (only without a decline button).
  bool hideOnTimerEnds = false;
  engine::Ref<engine::Text> timerText;
  engine::Ref<engine::Button> getRewardButton;
  bool showNoThanksButton = true;
  /// Real seconds before the decline button appears.
  float showDelay = 2;
  engine::Ref<engine::Button> noThanksButton;

  void ShowPanel(std::function<void()> onGetReward, std::function<void()> onDiscardReward);
  void OnGetRewardButtonClicked();
  void OnNoThanksButtonClicked();
  void TryShowNoThanksButton();
  void ShowNoThanksButton();
  void StartCountTime();
  /// Stops the count-down and hides the panel.
  void Close();
  void StopCounter();
  void HidePanel();

  /// The count-down's current number.
  int Time() const { return time; }
  bool answered() const { return answered_; }

 private:
  engine::Coroutine CountTime();
  /// Runs `callback` (if any) unless this opening was answered already.
  void Answer(const std::function<void()>& callback);

  int time = 0;
  engine::CoroutineId timeCounter = 0;
  std::function<void()> _onGetReward;
  std::function<void()> _onDiscardReward;
  bool answered_ = false;
  engine::EventHandle acceptListener_;
  engine::EventHandle declineListener_;
};

}  // namespace game::Templates::UI

// RewardMultiplierPanel: the offer at the end of a try: a needle sweeps over x2 ... x5, the reward button
// stops it and asks for a rewarded video, and a watched video pays the level reward times (multiplier - 1)
// extra coins (the base reward was paid during play), with a coin flight, closing ShowCoinsDelay seconds
// later. The decline button appears after showNoThanksDelay seconds of game time; declining asks for an
// interstitial and closes at once. Closing runs the caller's callback.
//
//   panel.ShowPanel(Observer::Instance().EatenCount(), [this] { Next(); });
//
// One offer per ShowPanel, whatever the taps: a second tap on the reward button does nothing (it is dimmed
// and no longer interactive), the extra is paid at most once and never below 0, and the close callback
// runs once (a decline tapped while a paid panel waits to close does nothing more; the decline button goes
// once the video pays). A video that never pays leaves the panel open with the sweep stopped: only the
// decline button leads on. Video answers are tied to this scene, so a scene load drops them.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/events/event_handle.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/ui/level_end/rewarded_multiplier_indicator.h"

namespace game::Templates::UI::RewardMultiplier {

class RewardMultiplierPanel : public engine::Component {
 public:
  // Authored settings.
  engine::Ref<RewardedMultiplierIndicator> multiplierIndicator;
  /// Where the coin flight starts.
  engine::Ref<engine::Transform> coinsMoveFrom;
  /// "+" and the extra coins at the current multiplier.
  engine::Ref<engine::Text> coinsText;
  engine::Ref<engine::Button> getRewardButton;
  /// The reward button's group: dimmed and made non-interactive after the tap.
  engine::Ref<engine::CanvasGroup> getRewardButtonCanvas;
  /// Game seconds before the decline button appears. [Limit: >= 0]
  float showNoThanksDelay = 3;
  engine::Ref<engine::Button> noThanksButton;
  /// Game seconds between the payout and closing.
  float ShowCoinsDelay = 2;

  /// Opens the offer for `rewardForCurrentLevel` coins; `onPanelClosed` runs when it closes.
  void ShowPanel(int rewardForCurrentLevel, std::function<void()> onPanelClosed);
  /// The indicator's callback: keeps the multiplier and shows the extra it would pay.
  void UpdateMultiplierValue(int value);
  /// The reward button: stops the sweep and asks for the video.
  void TryMultiplyReward();
  /// The decline button: an interstitial, then Close().
  void GetNormalReward();
  /// After a watched video: pays the extra, flies coins, closes ShowCoinsDelay seconds later.
  void GetMultipliedReward();
  /// Hides the indicator and runs the close callback (once per ShowPanel).
  void Close();

  /// The multiplier the indicator showed last (0 before its first step).
  int CurrentMultiplierValue() const { return _currentMultiplierValue; }
  /// reward x (multiplier - 1), never below 0.
  int ExtraCoins(int multiplier) const;
  bool paid() const { return paid_; }
  bool closed() const { return closed_; }

 protected:
  void Awake() override;

 private:
  void ShowNoThanksButton();
  void ListenOnce(engine::Button& button, engine::EventHandle& handle, std::function<void()> listener);

  std::function<void()> _onPanelClosed;
  int _rewardForCurrentLevel = 0;
  int _currentMultiplierValue = 0;

  bool videoAsked_ = false;
  bool paid_ = false;
  bool closed_ = false;
  // The buttons' listeners of this panel: made once, so a panel shown again does not act twice per tap.
  engine::EventHandle rewardListener_;
  engine::EventHandle noThanksListener_;
};

}  // namespace game::Templates::UI::RewardMultiplier

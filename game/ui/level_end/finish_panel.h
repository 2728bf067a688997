// FinishPanel: takes over the screen when a try ends: the win or lose banner, "People eaten: " and the
// count, the end-of-try bar counting up, and the reward multiplier offer on the eaten count. When the offer
// closes it reports the try (OnFinishTry with the multiplier shown last) and moves on: the next level
// after a win, the same level again after a loss.
//
// It opens once per try (the hub ends a try once) and moves on once: Next and Restart do nothing more
// after the first of them, so a late second close cannot skip a level. AnimateStars is a timed sequence
// for whoever wants the stars shown (the panel's own flow does not start it).
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/coroutine/coroutine.h"
#include "engine/ui/text.h"
#include "game/ui/hud/level_progression_bar.h"
#include "game/ui/level_end/finish_star.h"
#include "game/ui/level_end/reward_multiplier_panel.h"

namespace game::Templates::UI {

class FinishPanel : public engine::Component {
 public:
  static constexpr int WIN_ACTIVE_STARS_COUNT = 3;
  static constexpr int LOSE_ACTIVE_STARS_COUNT = 1;
  static constexpr float DELAY_BTWN_STARS_SHOW = 0.6f;

  engine::Ref<engine::GameObject> winBanner;
  engine::Ref<engine::GameObject> loseBanner;
  /// "People eaten: " and the eaten count.
  engine::Ref<engine::Text> eatenText;
  /// The eaten count alone.
  engine::Ref<engine::Text> earnedText;
  engine::Ref<RewardMultiplier::RewardMultiplierPanel> rewardMultiplierPanel;
  engine::Ref<LevelProgressionBar> levelProgressBar;
  std::vector<engine::Ref<FinishStar>> stars;
  /// Set by the scene: runs after a won try was reported, before the next level loads, and calls its
  /// argument to go on (the gift panel does). Empty: the next level loads at once.
  std::function<void(std::function<void()> loadNextLevel)> beforeNextLevel;

  /// Opens the panel for a won or lost try.
  void OnGameOver(bool isWon);
  /// Reports the won try and loads the next level; hides the panel.
  void Next();
  /// Reports the lost try and reloads the level; hides the panel.
  void Restart();
  /// All stars off, then 3 (won) or 1 (lost) of them on, 0.6 s of game time apart.
  engine::Coroutine AnimateStars(bool isWon);

  /// Whether the panel has opened for a try, and that try's outcome.
  bool opened() const { return opened_; }
  bool lastGameWon() const { return lastGameWon_; }

 protected:
  void Start() override;

 private:
  /// Reports the try and loads the next level or this one again; once per try.
  void MoveOn(bool won);
  /// Loads the next level and hides the panel; once.
  void LoadNextLevel();
  int Multiplier() const;

  bool opened_ = false;
  bool lastGameWon_ = false;
  bool movedOn_ = false;
  bool nextLoaded_ = false;
};

}  // namespace game::Templates::UI

// UpgradeShopper: how the built-in player spends its coins on the pre-play screen, by one of three rules,
// through the buttons a person would tap (one tap at a time, a moment apart):
//   None      spends nothing.
//   Greedy    buys the cheapest upgrade it can pay for, again and again; no videos, no looks.
//   Balanced  keeps the four tracks within one level of each other: it buys only the lowest track (HP
//             first among equals), for coins while it can, and takes one rewarded upgrade per visit when
//             that track offers the video; with coins left for a look it buys the cheapest one it does not
//             own, through the skin shop.
// It reads the screen's state alone and draws no random numbers.
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/ref.h"

namespace engine {
class Component;
class World;
}  // namespace engine

namespace game {

class SkinButton;
class UpgradeButton;

enum class SpendRule { None, Greedy, Balanced };

/// The rule named "none", "greedy" or "balanced"; nothing for another word.
std::optional<SpendRule> SpendRuleNamed(std::string_view name);

class UpgradeShopper {
 public:
  /// Real seconds between two taps.
  static constexpr double kTapInterval = 0.3;
  /// Real seconds the skin panel takes to slide in before a slot is tapped.
  static constexpr double kPanelWait = 0.6;

  explicit UpgradeShopper(SpendRule rule = SpendRule::Balanced) : rule_(rule) {}

  /// A new pre-play screen (a new scene): one more video may be taken.
  void EnterScene();
  /// One look at the screen, and a tap when one is due. False once there is nothing more to buy (the
  /// start button may be pressed).
  bool Tick(engine::World& world);

 private:
  enum class Shop { Closed, Opening, Closing };

  UpgradeButton* Choose(engine::World& world) const;
  bool BuySkin(engine::World& world);
  void Tap(engine::World& world, const engine::Component& element, double wait);

  SpendRule rule_;
  bool videoTaken_ = false;
  bool done_ = false;
  bool skinTried_ = false;
  Shop shop_ = Shop::Closed;
  engine::Ref<SkinButton> slot_;
  double nextTap_ = 0;
};

}  // namespace game
